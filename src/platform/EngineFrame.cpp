// The engine's frame (time, posted work, the phases, the next-event ask) and its input.
#include "platform/Engine.h"

#include "platform/CanvasGroup.h"
#include "platform/Clickable.h"
#include "platform/FocusManager.h"
#include "platform/Graphic.h"
#include "platform/ListLayout.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace nebrix::platform {

// --- Frame ------------------------------------------------------------------------------------

void Engine::PostKeyDown(Key key) {
    std::lock_guard lock(postMutex_);
    keys_.push_back(key);
    anyPosted_.store(true, std::memory_order_release);
}

// Answers from the batch that Tick swapped in, so a key posted during a frame stays unseen until
// the next Tick.
bool Engine::KeyDownThisFrame(Key key) const {
    for (Key k : keysThisFrame_)
        if (k == key) return true;
    return false;
}

namespace Input {
// Asks HasCurrent() first because Current() asserts, so with no engine running this reads as no
// key pressed.
bool GetKeyDown(Key key) {
    return Engine::HasCurrent() && Engine::Current().KeyDownThisFrame(key);
}
bool AnyKeyDown() {
    return Engine::HasCurrent() && Engine::Current().AnyKeyDownThisFrame();
}
}  // namespace Input

void Engine::Tick(double dt) {
    // 1. time
    double scaled = dt * static_cast<double>(Time::timeScale);
    Time::unscaledDeltaTime = static_cast<float>(dt);
    Time::deltaTime = static_cast<float>(scaled);
    Time::deltaTimeExact = scaled;
    Time::unscaledTime += dt;
    Time::time += scaled;
    ++Time::frameCount;

    // 2. input and posted work
    keysThisFrame_.clear();
    // A post that lands after the swap sets the flag again and is picked up by the next frame.
    if (anyPosted_.load(std::memory_order_acquire)) {
        std::vector<std::function<void()>> work;
        std::vector<PointerEvent> presses;
        {
            // The lists are swapped out under the lock and handled after it is released. Work that
            // calls Post would otherwise lock the same non-recursive mutex twice. The relaxed
            // store is enough because the posting methods also set the flag while holding this
            // mutex.
            std::lock_guard lock(postMutex_);
            work.swap(posted_);
            presses.swap(pointer_);
            keysThisFrame_.swap(keys_);
            anyPosted_.store(false, std::memory_order_relaxed);
        }
        for (auto& w : work) w();
        // Presses come after the posted work and are hit-tested one by one, so each sees the scene
        // as the work and the earlier presses left it.
        for (auto& p : presses) DeliverPointerDown(p);
    }
    if (!keysThisFrame_.empty()) focus_->OnKeys(keysThisFrame_);

    StartPhase();                           // 3
    UpdatePhase();                          // 4
    RoutinePhase();                         // 5
    tweens_->Update(Time::deltaTimeExact);  // 6
    EndOfFrame();                           // 7
    focus_->LateUpdate();
    if (renderer_) RenderTo(*renderer_);  // 8
}

// Advance(1.0, 0.4) ticks 0.4, 0.4 and 0.2. dt must be above zero, or done never grows and the
// loop does not end.
void Engine::Advance(double seconds, double dt) {
    double done = 0;
    // Summed steps can fall a hair short: ten steps of 0.1 add up to 0.9999999999999999. The
    // margin keeps such a remainder from costing one more, nearly empty frame.
    while (done + Time::kEpsilon < seconds) {
        double step = std::min(dt, seconds - done);
        Tick(step);
        done += step;
    }
}

void Engine::StartPhase() {
    if (pendingStart_.empty()) return;
    // Start calls may queue more components; the loop reaches them in the same frame.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_ || c->started_) continue;
        c->queuedStart_ = false;
        // Disabled again before its start: Enable queues it anew when it comes back, so it
        // is not carried (and rescanned) frame after frame meanwhile.
        if (!c->enabledCalled_) continue;
        // Set before the call, so if Start leads to this component being queued again, the check
        // above skips the second entry.
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

// The count is taken before the loop, so components that an Update appends wait for the next
// frame. The second bound covers a list that shrinks meanwhile.
void Engine::UpdatePhase() {
    size_t n = updatables_.size();
    for (size_t i = 0; i < n && i < updatables_.size(); ++i) {
        Component* c = updatables_[i];
        // A component enabled after the start phase has not started yet and is passed over, so its
        // Update does not come before its Start.
        if (c->started_ && c->enabledCalled_ && !c->destroyed_) c->Update();
    }
}

void Engine::AddRoutineOwner(Component* c) {
    c->routineOwner_ = true;
    // The bound is lowered before the choice of list, so it also covers an owner parked in
    // newRoutineOwners_.
    if (c->routineDue_ < routineLow_) {
        routineLow_ = c->routineDue_;
        routineLowExact_ = true;
    }
    // RoutinePhase is walking routineOwners_ by index. An insert in the middle would shift the
    // entries and make it step an owner twice, so newcomers are parked and merged after the walk.
    if (inRoutinePhase_) {
        newRoutineOwners_.push_back(c);
        return;
    }
    // Most owners are the newest yet.
    if (routineOwners_.empty() || routineOwners_.back()->creationIndex_ < c->creationIndex_) {
        routineOwners_.push_back(c);
        return;
    }
    // Keeps creation order: with owners 2, 5 and 9 listed, owner 7 goes in before 9.
    auto at = std::upper_bound(routineOwners_.begin(), routineOwners_.end(), c,
                               [](const Component* a, const Component* b) {
                                   return a->creationIndex_ < b->creationIndex_;
                               });
    routineOwners_.insert(at, c);
}

void Engine::RoutinePhase() {
    assert(RoutineLowHolds());
    // Before the earliest due time no routine can go on, so no owner is visited.
    if (Time::time + Time::kEpsilon >= routineLow_) {
        inRoutinePhase_ = true;
        size_t n = routineOwners_.size();
        for (size_t i = 0; i < n && i < routineOwners_.size(); ++i) {
            Component* c = routineOwners_[i];
            if (c->RoutineMayResume() && !c->destroyed_) c->StepRoutines();
        }
        // Has to be cleared before the merge below: AddRoutineOwner would otherwise push onto
        // newRoutineOwners_ while that loop iterates over it.
        inRoutinePhase_ = false;
    }
    // Owners whose last routine ended (here or since the last frame) leave the list; it stays in
    // creation order, so when they leave changes no order.
    if (routineIdle_) {
        routineIdle_ = false;
        std::erase_if(routineOwners_, [](Component* c) {
            if (!c->routines_.empty()) return false;
            c->routineOwner_ = false;
            return true;
        });
    }
    for (Component* c : newRoutineOwners_) {
        c->routineOwner_ = false;
        if (!c->destroyed_ && !c->routines_.empty()) AddRoutineOwner(c);
    }
    newRoutineOwners_.clear();
    // The owners just stepped were the earliest; find the next one now rather than every frame.
    if (!routineLowExact_) RefreshRoutineLow();
}

// Takes the minimum over both lists, since the ask may come while newcomers are still parked. Say
// owners are due at 3 and 5 and the first moves to 8: RoutineDueMoved leaves the bound at 3 and
// marks it inexact, and this scan then finds 5.
void Engine::RefreshRoutineLow() const {
    double low = std::numeric_limits<double>::infinity();
    for (const Component* c : routineOwners_) low = std::min(low, c->routineDue_);
    for (const Component* c : newRoutineOwners_) low = std::min(low, c->routineDue_);
    routineLow_ = low;
    routineLowExact_ = true;
}

bool Engine::RoutineLowHolds() const {
    double low = std::numeric_limits<double>::infinity();
    for (const Component* c : routineOwners_) low = std::min(low, c->routineDue_);
    for (const Component* c : newRoutineOwners_) low = std::min(low, c->routineDue_);
    // An inexact bound may be too early, which costs only a needless walk. It must not be too
    // late, or RoutinePhase would pass over a routine that is due.
    return routineLowExact_ ? low == routineLow_ : low >= routineLow_;
}

// Gathers deadlines on two clocks, scaled and unscaled, and joins them at the end in unscaled
// seconds. Infinity means that nothing is scheduled.
double Engine::TimeToNextEvent() const {
    if (!pendingStart_.empty() || !pendingDestroy_.empty() || scenes_->Busy()) return 0;
    if (HasPendingInput()) return 0;
    double scaled = tweens_->TimeToNextEvent();
    if (!routineLowExact_) RefreshRoutineLow();
    assert(RoutineLowHolds());
#ifndef NDEBUG
    double walked = scaled;
    for (Component* c : routineOwners_)
        if (!c->destroyed_ && c->enabledCalled_)
            walked = std::min(walked, c->NextRoutineDeadline());
#endif
    // Rounding keeps order, so this is the least of the owners' own answers.
    scaled = std::min(scaled, std::max(0.0, routineLow_ - Time::time));
    assert(scaled == walked);
    double unscaled = std::numeric_limits<double>::infinity();
    // The others keep the default answers (never).
    for (Component* c : timedUpdatables_)
        if (c->started_ && c->enabledCalled_ && !c->destroyed_) {
            scaled = std::min(scaled, c->NextDeadline());
            unscaled = std::min(unscaled, c->NextUnscaledDeadline());
        }
    if (scaled <= 0 || unscaled <= 0) return 0;
    // While the game is paused scaled deadlines do not come nearer, so only unscaled ones count.
    // This also keeps the division below from dividing by zero.
    if (Time::timeScale <= 0) return unscaled;
    // At timeScale 0.5 a scaled deadline 1 second away takes 2 real seconds, so with an unscaled
    // one at 3 the answer is 2.
    return std::min(unscaled, scaled / static_cast<double>(Time::timeScale));
}

double Engine::TimeToNextFrame() const {
    // Starts from the next event, so the result is never later than TimeToNextEvent's; the drawing
    // changes can only bring it forward.
    double next = TimeToNextEvent();
    if (next <= 0) return 0;
    double scaled = tweens_->TimeToNextChange();
    for (Component* c : updatables_)
        if (c->started_ && c->enabledCalled_ && !c->destroyed_)
            scaled = std::min(scaled, c->NextDrawChange());
    if (scaled <= 0) return 0;
    if (Time::timeScale <= 0) return next;
    return std::min(next, scaled / static_cast<double>(Time::timeScale));
}

void Engine::EndOfFrame() {
    // Each entry is taken off before DestroyNow runs, because destroy hooks may queue more
    // objects. Those are reached by this same loop, before the scene switch.
    while (!pendingDestroy_.empty()) {
        GameObject* o = pendingDestroy_.front();
        pendingDestroy_.erase(pendingDestroy_.begin());
        DestroyNow(o);
    }
    scenes_->EndOfFrame();
}

// --- Input ------------------------------------------------------------------------------------

void Engine::PostPointerDown(PointerEvent e) {
    std::lock_guard lock(postMutex_);
    pointer_.push_back(e);
    anyPosted_.store(true, std::memory_order_release);
}

bool Engine::HasPendingInput() const {
    return anyPosted_.load(std::memory_order_acquire);
}

void Engine::Post(std::function<void()> w) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(w));
    anyPosted_.store(true, std::memory_order_release);
}

namespace {

struct HitState {
    Vec2 point;
    GameObject* hit = nullptr;
    bool hitInteractable = true;
    bool clipLists = true;
};

// Visits a parent before its children and siblings in order, and each match overwrites the one
// before, so the last one drawn wins. An inactive object hides its whole subtree.
void HitWalk(GameObject* o, bool blocks, bool interactable, HitState& s) {
    if (!o->activeSelf()) return;
    if (auto* g = o->GetComponent<CanvasGroup>()) {
        // Both flags are only ever narrowed on the way down, so an inner group can't undo an outer
        // one. They differ in effect: without blocksRaycasts the press falls through to what lies
        // beneath, while a non-interactable group still catches it.
        blocks = blocks && g->blocksRaycasts;
        interactable = interactable && g->interactable;
    }
    if (blocks && o->size.x > 0 && o->size.y > 0) {
        bool target = false;
        for (auto& c : o->components())
            if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->raycastTarget) target = true;
        if (target) {
            // The point is brought into the object's own space, where its rectangle is centred on
            // the origin, so rotation and scale need no special case. A 200 by 100 object takes x
            // from -100 to 100 and y from -50 to 50, edges included.
            Vec2 p = o->WorldMatrix().Inverse().Apply(s.point.x, s.point.y);
            if (std::fabs(p.x) <= o->size.x / 2 && std::fabs(p.y) <= o->size.y / 2) {
                s.hit = o;
                s.hitInteractable = interactable;
            }
        }
    }
    // A scrolled list's cells outside its view are hidden parts: they take no press.
    if (s.clipLists && !o->children().empty())
        if (auto* list = o->GetComponent<ListLayout>();
            list && list->isActiveAndEnabled() && list->Scrolls() && !list->InView(s.point))
            return;
    // Children are tried even when the point missed this object, since they may reach outside its
    // rectangle.
    for (GameObject* ch : o->children()) HitWalk(ch, blocks, interactable, s);
}

}  // namespace

Clickable* Engine::ClickableAt(PointerEvent e, ListView lists) const {
    HitState s;
    s.point = {e.x, e.y};
    s.clipLists = lists == ListView::Clips;
    for (GameObject* r : roots_) HitWalk(r, true, true, s);
    // Only the topmost hit counts: if its group is not interactable the press is swallowed, not
    // passed to something underneath.
    if (!s.hit || !s.hitInteractable) return nullptr;
    // Climbs from the hit object to the nearest Clickable, so a press on a label inside a button
    // reaches the button.
    for (GameObject* o = s.hit; o; o = o->parent()) {
        for (auto& c : o->components())
            if (auto* k = dynamic_cast<Clickable*>(c.get())) {
                // A disabled Clickable ends the search, so the press does not carry on to an
                // enclosing one.
                if (!k->interactable || !k->isActiveAndEnabled()) return nullptr;
                return k;
            }
    }
    return nullptr;
}

bool Engine::DeliverPointerDown(PointerEvent e) {
    // The focus hears of every press, including those that reach no widget.
    focus_->OnPointer();
    Clickable* k = ClickableAt(e);
    if (!k) return false;
    k->OnPointerClick();
    return true;
}

}  // namespace nebrix::platform
