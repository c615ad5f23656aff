/*
 * Decides which widget the keyboard acts on and draws a ring round it. OnKeys turns a frame's keys
 * into moves, presses and cancels; LateUpdate then checks the focus against the scene as it stands
 * and places the ring. Both start from FindScope, which names the top-most blocker and says
 * whether an owner keeps the keys. scope_, scopeIsScreen_ and lastClaimed_ record where the focus
 * last lived, and a mismatch with the fresh scope makes Home choose a widget anew. Scope and reach
 * are worked out afresh from the scene, so a stored focus must pass Valid before it is used.
 */
#include "platform/FocusManager.h"

#include "platform/CanvasGroup.h"
#include "platform/Clickable.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/ListLayout.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nebrix::platform {
namespace {

// Canvas units with the origin in the middle: x runs from -960 to 960 and y from -540 to 540,
// upwards.
constexpr float kCanvasW = 1920, kCanvasH = 1080;
// Widgets whose centres differ by less than this share a row of the reading order.
constexpr float kRowTolerance = 24;

// One slot shared by all FocusManager instances. The local static is built on first use, so
// setting the handler early does not depend on the order of static initialisation.
std::function<bool(GameObject*)>& CancelSlot() {
    static std::function<bool(GameObject*)> handler;
    return handler;
}

// An object without area catches nothing, whatever graphics it carries; otherwise one Graphic that
// takes raycasts is enough.
bool IsTarget(const GameObject* o) {
    if (o->size.x <= 0 || o->size.y <= 0) return false;
    for (const auto& c : o->components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
    return false;
}

// Maps the four canvas corners, each pulled in by one unit, into the object's own space, so turned
// and scaled objects are measured correctly. An unscaled, centred object 1920 wide passes (959
// against 960); one 1900 wide fails (959 against 950).
bool CoversCanvas(const GameObject* o) {
    Affine2 inv = o->WorldMatrix().Inverse();
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f}) {
            Vec2 p = inv.Apply(sx * (kCanvasW / 2 - 1), sy * (kCanvasH / 2 - 1));
            if (std::fabs(p.x) > o->size.x / 2 || std::fabs(p.y) > o->size.y / 2) return false;
        }
    return true;
}

struct ScopeWalk {
    GameObject* blocker = nullptr;
};

// Visits parents before children and siblings in list order, and each match overwrites the last,
// so the final blocker is the latest one in the walk. A CanvasGroup that lets presses through does
// so for its whole subtree: a group further down cannot switch blocking back on.
void Walk(GameObject* o, bool blocks, ScopeWalk& w) {
    if (!o->activeSelf()) return;
    if (auto* g = o->GetComponent<CanvasGroup>()) blocks = blocks && g->blocksRaycasts;
    if (blocks && IsTarget(o) && CoversCanvas(o)) w.blocker = o;
    for (GameObject* ch : o->children()) Walk(ch, blocks, w);
}

Vec2 Centre(const Clickable* c) {
    return c->gameObject()->WorldMatrix().Apply(0, 0);
}

// Centres at y 100 and 80 differ by 20, so x decides; at 100 and 70 the higher one comes first.
bool ReadsBefore(const Clickable* a, const Clickable* b) {
    Vec2 pa = Centre(a), pb = Centre(b);
    if (std::fabs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;
    return pa.x < pb.x;
}

}  // namespace

// An empty function is allowed: OnKeys then leaves Escape in the frame.
void FocusManager::SetCancelHandler(std::function<bool(GameObject*)> handler) {
    CancelSlot() = std::move(handler);
}

// Keeps one entry per component, so registering again changes its kind and ends any loan instead
// of adding a second entry. A null owner only sweeps out the dead entries.
void FocusManager::AddOwner(Component* owner, bool panel) {
    std::erase_if(owners_, [](const Owner& o) { return !o.component; });
    for (Owner& o : owners_)
        if (o.component == owner) {
            if (o.lent && !panel) lastClaimed_ = true;  // the keys come back: a new scope
            o.panel = panel;
            o.lent = false;
            return;
        }
    if (owner) owners_.push_back({owner, panel, false, {}});
}

// A lender that is disabled is passed over, so Tab then simply wraps round the widgets.
FocusManager::Owner* FocusManager::LentOwner() {
    for (Owner& o : owners_)
        if (o.lent && !o.panel && o.component && o.component->isActiveAndEnabled()) return &o;
    return nullptr;
}

bool FocusManager::ScreenLent(const Component* owner) const {
    for (const Owner& o : owners_)
        if (o.component.get() == owner) return o.lent;
    return false;
}

// Only a component already registered as a screen owner can lend. An entry that cannot take the
// focus is replaced by the first default widget, else by the first in reading order.
void FocusManager::LendScreen(Component* owner, Clickable* entry, bool backwards) {
    Owner* lender = nullptr;
    for (Owner& o : owners_)
        if (o.component == owner && !o.panel) lender = &o;
    if (!lender) return;
    std::vector<Clickable*> all = Reachable();
    if (all.empty()) return;  // nothing to walk: the owner keeps its keys
    if (!Valid(entry)) {
        entry = nullptr;
        for (Clickable* c : all)
            if (c->focusDefault && !entry) entry = c;
        if (!entry && !all.empty()) entry = all.front();
    }
    lender->lent = true;
    lender->entry = entry;
    Clickable* start = entry;
    // Shift+Tab arrives one widget before the entry, wrapping round: with four widgets and the
    // entry at 0, (0 + 4 - 1) % 4 starts at 3.
    if (backwards && entry) {
        auto it = std::find(all.begin(), all.end(), entry);
        size_t i = it == all.end() ? 0 : size_t(it - all.begin());
        start = all[(i + all.size() - 1) % all.size()];
    }
    // Records the bare screen as the current scope with no claim pending. Otherwise the next
    // LateUpdate would see a new scope and let Home replace the chosen start.
    keyboard_ = true;
    lastClaimed_ = false;
    scope_ = nullptr;
    scopeIsScreen_ = true;
    focused_ = start;
    if (start) lastAt_ = Centre(start);
    Remember();
}

// Detects the step that would close the cycle. With widgets A, B, C and entry B, Tab runs B, C, A
// and the next Tab returns the keys; Shift+Tab returns them straight from B.
bool FocusManager::ReturnsToOwner(Key key, Clickable* current, const std::vector<Clickable*>& all) {
    Owner* o = LentOwner();
    if (!o || all.empty()) return false;
    auto* entry = dynamic_cast<Clickable*>(o->entry.get());
    if (!Valid(entry)) entry = all.front();
    bool back = false;
    if (key == Key::ShiftTab) {
        back = current == entry;
    } else if (key == Key::Tab) {
        auto it = std::find(all.begin(), all.end(), current);
        size_t i = it == all.end() ? 0 : size_t(it - all.begin());
        back = all[(i + 1) % all.size()] == entry;
    }
    if (back) {
        o->lent = false;
        lastClaimed_ = true;
    }
    return back;
}

// Drops the component's entry whether it was registered for the screen or for a panel, along with
// entries whose component is gone.
void FocusManager::ReleaseScreenOwner(Component* owner) {
    std::erase_if(owners_,
                  [owner](const Owner& o) { return !o.component || o.component == owner; });
}

// Walks the roots for the top-most blocker, leaving out the ring, then asks whether an enabled
// owner claims the keys there.
FocusManager::Scope FocusManager::FindScope() const {
    ScopeWalk w;
    for (GameObject* r : engine_.Roots())
        if (r != ring_.get()) Walk(r, true, w);
    Scope s;
    s.blocker = w.blocker;
    for (const Owner& o : owners_) {
        Component* c = o.component.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        GameObject* region = c->gameObject();
        // A panel owner claims only while the blocker is its own object or lies below it. A screen
        // owner claims only while there is no blocker and its keys are not lent.
        if (o.panel ? s.blocker && (s.blocker == region || s.blocker->IsChildOf(region))
                    : !s.blocker && !o.lent)
            s.claimed = true;
    }
    return s;
}

bool FocusManager::Valid(Clickable* c) const {
    if (!c || !c->focusable || !c->interactable || !c->isActiveAndEnabled()) return false;
    // A cell scrolled out of its list's view is in reach: taking the focus scrolls it in.
    Vec2 p = Centre(c);
    // The hit test has to answer with this very widget: one whose centre is covered by another is
    // out of reach even if its edges show.
    return engine_.ClickableAt({p.x, p.y}, Engine::ListView::Ignored) == c;
}

// Each call scans the engine's components and hit-tests the candidates, so the list describes this
// moment only. Fetch it again after anything that may change the scene.
std::vector<Clickable*> FocusManager::Reachable() const {
    std::vector<Clickable*> out;
    for (Component* comp : engine_.AllComponents())
        if (auto* c = dynamic_cast<Clickable*>(comp); c && Valid(c)) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), ReadsBefore);
    return out;
}

// focused_ may still be set when this answers null: after a pointer press, or when the widget can
// no longer be reached.
Clickable* FocusManager::Focused() const {
    auto* c = dynamic_cast<Clickable*>(focused_.get());
    return keyboard_ && c && Valid(c) ? c : nullptr;
}

// Keeps one memory per blocker and one for the bare screen, overwriting the widget in place. With
// no focus the old memory stays as it was.
void FocusManager::Remember() {
    Component* widget = focused_.get();
    if (!widget) return;
    for (Memory& m : memory_)
        if (m.screen == scopeIsScreen_ && (m.screen || m.blocker == scope_)) {
            m.widget = widget;
            return;
        }
    std::erase_if(memory_, [](const Memory& m) { return !m.widget || (!m.screen && !m.blocker); });
    memory_.push_back({scope_, scopeIsScreen_, widget});
}

// Picks a widget for the scope and records that scope, but leaves focused_ to the caller. The
// order is the nearest one within the same scope, then the remembered one, the default, and the
// first in reading order.
Clickable* FocusManager::Home(const Scope& scope) {
    // Must be worked out before scope_ and lastClaimed_ are overwritten below.
    bool same = !lastClaimed_ && (scope.blocker == nullptr) == scopeIsScreen_ &&
                (scopeIsScreen_ || scope_.get() == scope.blocker);
    lastClaimed_ = false;
    std::vector<Clickable*> all = Reachable();
    scope_ = scope.blocker;
    scopeIsScreen_ = scope.blocker == nullptr;
    if (all.empty()) return nullptr;
    if (same) {
        // The widget went away inside the same panel (a cell scrolled, a button hid itself):
        // the nearest one stands in.
        Clickable* best = nullptr;
        // Squared distances are enough for comparing: from (0, 0), a widget at (30, 40) scores
        // 2500 and beats one at (60, 0) with 3600. On a tie the earlier in reading order stays.
        float bestD = std::numeric_limits<float>::max();
        for (Clickable* c : all) {
            Vec2 p = Centre(c);
            float d = (p.x - lastAt_.x) * (p.x - lastAt_.x) + (p.y - lastAt_.y) * (p.y - lastAt_.y);
            if (d < bestD) bestD = d, best = c;
        }
        return best;
    }
    for (const Memory& m : memory_)
        if (m.screen == scopeIsScreen_ && (m.screen || m.blocker.get() == scope.blocker))
            if (auto* c = dynamic_cast<Clickable*>(m.widget.get()); c && Valid(c)) {
                // Keeps LateUpdate from opening the settle time, which could pull the focus off
                // the remembered widget onto the default.
                homedFromMemory_ = true;
                return c;
            }
    for (Clickable* c : all)
        if (c->focusDefault) return c;
    return all.front();
}

// Handles the keys in order and collects the unused ones in left, which replaces the frame's list
// at the end. The scope is found again after each step that may change it.
void FocusManager::OnKeys(std::vector<Key>& keys) {
    if (keys.empty()) return;
    Scope scope = FindScope();
    std::vector<Key> left;
    for (Key k : keys) {
        if (k == Key::Escape) {
            // Asked even while an owner claims the keys, since Escape is tested before the claim.
            if (CancelSlot() && CancelSlot()(scope.blocker)) {
                keyboard_ = true;  // a popup Escape opened shows its focus at once
                scope = FindScope();
                continue;
            }
            left.push_back(k);
            continue;
        }
        bool nav = k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down ||
                   k == Key::Tab || k == Key::ShiftTab || k == Key::Enter || k == Key::Space;
        if (!nav || scope.claimed) {
            // Claimed keys pass through untouched. Setting lastClaimed_ makes the focus home
            // afresh once the claim ends.
            if (nav) {
                keyboard_ = true;  // the owner shows its own focus; ours waits for a panel
                lastClaimed_ = true;
            }
            left.push_back(k);
            continue;
        }
        Clickable* current = Focused();
        keyboard_ = true;
        if (!current) {
            // The first key shows where the focus is; it presses nothing.
            if (Clickable* c = Home(scope)) focused_ = c;
            Remember();
            continue;
        }
        if (k == Key::Enter || k == Key::Space) {
            // Taken before the press, which may remove the widget; Home then looks for the nearest
            // one to this place.
            lastAt_ = Centre(current);
            current->OnPointerClick();
            // The press may open or close panels; the next key sees the scene as it is now.
            scope = FindScope();
            continue;
        }
        // Only the bare screen can be lent, so Tab inside a panel goes straight to Move.
        if (!scope.blocker && (k == Key::Tab || k == Key::ShiftTab) &&
            ReturnsToOwner(k, current, Reachable())) {
            scope = FindScope();  // the owner sees the frame's remaining keys
            continue;
        }
        Move(k);
    }
    keys.swap(left);
}

Clickable* FocusManager::FirstDefault() const {
    for (Clickable* c : Reachable())
        if (c->focusDefault) return c;
    return nullptr;
}

// Tab wraps at both ends; an arrow with nothing ahead leaves the focus where it is. Any move also
// ends the settle time, so a default widget appearing late cannot override the player's choice.
void FocusManager::Move(Key key) {
    settleUntil_ = -1;
    Clickable* current = Focused();
    std::vector<Clickable*> all = Reachable();
    if (!current || all.empty()) return;
    Clickable* next = nullptr;
    if (key == Key::Tab || key == Key::ShiftTab) {
        auto it = std::find(all.begin(), all.end(), current);
        size_t i = it == all.end() ? 0 : size_t(it - all.begin());
        size_t n = all.size();
        // n is added before subtracting because the index is unsigned: from 0 of 3, Shift+Tab
        // gives (0 + 3 - 1) % 3 = 2.
        next = all[key == Key::Tab ? (i + 1) % n : (i + n - 1) % n];
    } else {
        Vec2 from = Centre(current);
        float ax = key == Key::Left ? -1.f : key == Key::Right ? 1.f : 0.f;
        float ay = key == Key::Down ? -1.f : key == Key::Up ? 1.f : 0.f;
        float bestScore = std::numeric_limits<float>::max();
        for (Clickable* c : all) {
            if (c == current) continue;
            Vec2 p = Centre(c);
            float dx = p.x - from.x, dy = p.y - from.y;
            // The distance in the arrow's direction. Widgets at most one unit ahead, level or
            // behind are not candidates.
            float along = dx * ax + dy * ay;
            if (along <= 1) continue;
            // Straight ahead wins over a nearer widget far off to the side.
            float score = along + 2.5f * std::fabs(dx * ay - dy * ax);
            if (score < bestScore) bestScore = score, next = c;
        }
    }
    if (next) {
        focused_ = next;
        lastAt_ = Centre(next);
        Remember();
    }
}

// Runs after the frame's changes, so it sees panels that opened or closed since OnKeys. In pointer
// mode it only hides the ring and leaves the stored focus alone.
void FocusManager::LateUpdate() {
    if (!keyboard_) {
        if (ring_ && ring_->activeSelf()) HideRing();
        return;
    }
    // A closed panel opens afresh next time, on its main button, not where the focus was left.
    std::erase_if(memory_, [](const Memory& m) {
        return !m.screen && m.blocker && !m.blocker->activeInHierarchy();
    });
    Scope scope = FindScope();
    if (scope.claimed) {
        lastClaimed_ = true;
        HideRing();
        return;
    }
    bool sameScope = !lastClaimed_ && (scope.blocker == nullptr) == scopeIsScreen_ &&
                     (scopeIsScreen_ || scope_.get() == scope.blocker);
    auto* c = dynamic_cast<Clickable*>(focused_.get());
    if (!sameScope || !Valid(c)) {
        // Home only ever sets this flag, so it is cleared before each call.
        homedFromMemory_ = false;
        const bool fresh = !sameScope;
        c = Home(scope);
        focused_ = c;
        Remember();
        if (fresh)
            settleUntil_ = c && !c->focusDefault && !homedFromMemory_
                               ? Time::unscaledTime + kSettleSeconds
                               : -1;
    } else if (settleUntil_ >= 0) {
        // While the settle time lasts, the first default widget to come into reach takes the
        // focus, once.
        if (Time::unscaledTime > settleUntil_) {
            settleUntil_ = -1;
        } else if (Clickable* main = FirstDefault()) {
            settleUntil_ = -1;
            c = main;
            focused_ = c;
            Remember();
        }
    }
    if (!c) {
        HideRing();
        return;
    }
    // Scrolls only when the focus reaches another widget, so a list scrolled away afterwards is
    // not pulled back every frame.
    if (c != revealed_.get()) {
        Reveal(c);
        revealed_ = c;
    }
    // Refreshed each frame, so Home knows the last place even of a moving widget when it vanishes.
    lastAt_ = Centre(c);
    PlaceRing(c);
}

// Climbs from the parent upwards, so nested lists are scrolled innermost first.
void FocusManager::Reveal(Clickable* c) {
    for (GameObject* o = c->gameObject()->parent(); o; o = o->parent())
        if (auto* list = o->GetComponent<ListLayout>(); list && list->Scrolls())
            list->ScrollIntoView(c->gameObject());
}

void FocusManager::HideRing() {
    if (ring_ && ring_->activeSelf()) ring_->SetActive(false);
}

// Builds the ring on first use, or again if its object has gone, and otherwise only moves and
// resizes the eight bars.
void FocusManager::PlaceRing(Clickable* target) {
    if (!ring_) {
        GameObject* ring = engine_.CreateObject("UiFocusRing");
        ring->persistent = true;
        // A bright frame on a soft dark one reads on light buttons and dark panels alike.
        for (int layer = 0; layer < 2; ++layer)
            for (int side = 0; side < 4; ++side) {
                GameObject* bar = engine_.CreateObject(layer ? "Edge" : "Shade", ring);
                auto* img = bar->AddComponent<Image>();
                // The ring lies over the widget, so its bars must not catch presses meant for what
                // is below.
                img->raycastTarget = false;
                img->color = layer ? Color::Rgb255(255, 222, 90) : Color{0.02f, 0.02f, 0.1f, 0.7f};
            }
        ring_ = ring;
    }
    GameObject* ring = ring_.get();
    GameObject* go = target->gameObject();
    Affine2 m = go->WorldMatrix();
    Vec2 at = m.Apply(0, 0);
    // The ring is a root, so the target's world place, angle and scale can serve directly as its
    // local ones. The margins therefore scale with the target.
    ring->localPosition = {at.x, at.y, 0};
    ring->localEulerAngles = {0, 0, m.AngleDeg()};
    ring->localScale = {m.ScaleX(), m.ScaleY(), 1};
    const float w = go->size.x, h = go->size.y;
    const float margin[] = {10, 8}, thick[] = {10, 6};
    for (int layer = 0; layer < 2; ++layer) {
        // For a 200 by 60 widget the dark layer is 220 by 80, its top bar covering y 30 to 40; the
        // bright layer is 216 by 76, its top bar covering 32 to 38, leaving 2 units of dark on
        // either side.
        float ow = w + 2 * margin[layer], oh = h + 2 * margin[layer], t = thick[layer];
        const float bars[4][4] = {{0, (oh - t) / 2, ow, t},
                                  {0, -(oh - t) / 2, ow, t},
                                  {-(ow - t) / 2, 0, t, oh},
                                  {(ow - t) / 2, 0, t, oh}};
        for (int side = 0; side < 4; ++side) {
            // Relies on the creation order above: children 0 to 3 are the dark bars, 4 to 7 the
            // bright ones.
            GameObject* bar = ring->children()[size_t(layer * 4 + side)];
            bar->localPosition = {bars[side][0], bars[side][1], 0};
            bar->size = {bars[side][2], bars[side][3]};
        }
    }
    if (!ring->activeSelf()) ring->SetActive(true);
    // Drawn over everything: the ring is the last root.
    const auto& roots = engine_.Roots();
    if (roots.empty() || roots.back() != ring) {
        engine_.RemoveRoot(ring);
        engine_.AddRoot(ring);
    }
}

}  // namespace nebrix::platform
