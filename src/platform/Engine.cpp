#include "platform/Engine.h"

#include "platform/ListLayout.h"

#include "platform/AudioBackend.h"
#include "platform/CanvasGroup.h"
#include "platform/Clickable.h"
#include "platform/FocusManager.h"
#include "platform/Image.h"
#include "platform/Outline.h"
#include "platform/Renderer.h"
#include "platform/Shadow.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Tween.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>
#include <unordered_map>
#include <cassert>
#include <cmath>
#include <limits>

namespace nebrix::platform {
namespace {

// The simulator makes an engine per game and the same scene in it each time: the lists start
// at the size the last engine's reached, so building the scene never regrows them.
struct ListSizes {
    size_t objects = 256, components = 256;
};
ListSizes g_lastSizes;

class NullAudio : public AudioBackend {
public:
    void PlayOneShot(const AudioClip&, float) override {}
    void PlayMusic(const AudioClip&, float, bool) override {}
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
};

}  // namespace

// The emptied lists of the last engine: the next one takes them over instead of asking for them
// anew and growing them again (the simulator makes an engine a game). One engine at a time holds
// them; any other engine makes its own, as before.
struct Engine::SpareLists {
    std::atomic<const Engine*> holder{nullptr};
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots, pendingDestroy, tops, doomed;
    std::vector<Component*> components, updatables, timed, owners, newOwners, start, wake;
};

Engine::SpareLists& Engine::Spare() {
    // Made within the first engine's making, so it outlives every engine kept in a static.
    static SpareLists spare;
    return spare;
}

void Engine::SwapLists(SpareLists& s) {
    objects_.swap(s.objects);
    roots_.swap(s.roots);
    pendingDestroy_.swap(s.pendingDestroy);
    components_.swap(s.components);
    updatables_.swap(s.updatables);
    timedUpdatables_.swap(s.timed);
    routineOwners_.swap(s.owners);
    newRoutineOwners_.swap(s.newOwners);
    pendingStart_.swap(s.start);
    pendingWake_.swap(s.wake);
}

Engine::Engine()
    : defaultAudio_(std::make_unique<NullAudio>()),
      tweens_(std::make_unique<TweenManager>()),
      scenes_(std::make_unique<SceneManager>()),
      focus_(std::make_unique<FocusManager>(*this)),
      previous_(current_) {
    audio_ = defaultAudio_.get();
    current_ = this;
    Time::Reset();
    SpareLists& spare = Spare();
    const Engine* none = nullptr;
    if (spare.holder.compare_exchange_strong(none, this)) SwapLists(spare);
    objects_.reserve(g_lastSizes.objects);
    components_.reserve(g_lastSizes.components);
    pendingWake_.reserve(g_lastSizes.components);
    pendingStart_.reserve(g_lastSizes.components);
}

Engine::~Engine() {
    g_lastSizes.objects = std::max(g_lastSizes.objects, objects_.size());
    g_lastSizes.components = std::max(g_lastSizes.components, components_.size());
    TearDown();
    tweens_->Clear();
    current_ = previous_;
    SpareLists& spare = Spare();
    if (spare.holder.load(std::memory_order_relaxed) != this) return;
    // Anything a destructor added during the teardown stays with this engine.
    bool empty = objects_.empty() && roots_.empty() && pendingDestroy_.empty() &&
                 components_.empty() && updatables_.empty() && timedUpdatables_.empty() &&
                 routineOwners_.empty() && newRoutineOwners_.empty() && pendingStart_.empty() &&
                 pendingWake_.empty();
    if (empty) SwapLists(spare);
    spare.holder.store(nullptr);
}

void Engine::TearDown() {
    // The hooks run as a scene unload runs them (every tree hidden, then each component's
    // OnDestroy in tree order); the engine's lists then go whole instead of being swept.
    std::vector<GameObject*> tops, doomed;
    SpareLists& spare = Spare();
    const bool holder = spare.holder.load(std::memory_order_relaxed) == this;
    if (holder) {
        tops.swap(spare.tops);
        doomed.swap(spare.doomed);
    }
    tops.reserve(roots_.size());
    doomed.reserve(objects_.size());
    for (GameObject* obj : roots_)
        if (!obj->destroying_) {
            tops.push_back(obj);
            CollectDestroyed(obj, doomed);
        }
    for (GameObject* o : doomed) o->destroying_ = true;
    RunDestroyHooks(tops, doomed);
    roots_.clear();
    components_.clear();
    updatables_.clear();
    routineOwners_.clear();
    newRoutineOwners_.clear();
    timedUpdatables_.clear();
    pendingStart_.clear();
    pendingWake_.clear();
    pendingDestroy_.clear();
    // Creation order, as the sweep of a scene unload frees them.
    objects_.clear();
    if (holder) {
        tops.clear();
        doomed.clear();
        tops.swap(spare.tops);
        doomed.swap(spare.doomed);
    }
}

void Engine::SetAudio(AudioBackend* a) {
    audio_ = a ? a : defaultAudio_.get();
}

// --- Objects ----------------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string_view name, GameObject* parent) {
    return Adopt(new GameObject(name), parent);
}

GameObject* Engine::CreateObject(std::string&& name, GameObject* parent) {
    return Adopt(new GameObject(std::move(name)), parent);
}

GameObject* Engine::Adopt(GameObject* made, GameObject* parent) {
    GameObject* raw = made;
    objects_.push_back(std::unique_ptr<GameObject>(made));
    raw->parent_ = parent;
    raw->activeInTree_ = !parent || parent->activeInTree_;
    if (parent)
        parent->AddChild(raw);
    else
        roots_.push_back(raw);
    return raw;
}

void Engine::Destroy(GameObject* obj) {
    if (!obj || obj->destroying_) return;
    pendingDestroy_.push_back(obj);
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->parent_) obj->SetParent(nullptr, true);
    obj->persistent = true;
}

void Engine::RemoveRoot(GameObject* obj) {
    std::erase(roots_, obj);
}
void Engine::AddRoot(GameObject* obj) {
    roots_.push_back(obj);
}

void Engine::CollectDestroyed(GameObject* obj, std::vector<GameObject*>& out) {
    out.push_back(obj);
    for (GameObject* c : obj->children_) CollectDestroyed(c, out);
}

void Engine::RunDestroyHooks(const std::vector<GameObject*>& tops,
                             const std::vector<GameObject*>& doomed) {
    // Tweens learn of the marks before any hook runs, so no hook's tween writes into the dead.
    Tween::TargetsDestroyed();
    for (GameObject* obj : tops)
        if (obj->activeInHierarchy()) obj->Deactivate();
    for (GameObject* o : doomed)
        for (auto& c : o->components_) {
            c->StopAllRoutines();
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
            c->destroyed_ = true;
        }
}

void Engine::DestroyNow(const std::vector<GameObject*>& objs) {
    std::vector<GameObject*> doomed;
    std::vector<GameObject*> tops;
    for (GameObject* obj : objs) {
        if (!obj || obj->destroying_) continue;
        size_t first = doomed.size();
        CollectDestroyed(obj, doomed);
        for (size_t i = first; i < doomed.size(); ++i) doomed[i]->destroying_ = true;
        tops.push_back(obj);
    }
    if (tops.empty()) return;
    RunDestroyHooks(tops, doomed);
    for (GameObject* obj : tops) {
        if (obj->parent_) std::erase(obj->parent_->children_, obj);
        obj->parent_ = nullptr;
        obj->RefreshActive();
    }
    std::erase_if(roots_, [](GameObject* o) { return o->destroying_; });
    auto dead = [](Component* c) { return c->destroyed_; };
    std::erase_if(components_, dead);
    std::erase_if(updatables_, dead);
    std::erase_if(timedUpdatables_, dead);
    std::erase_if(routineOwners_, dead);
    std::erase_if(newRoutineOwners_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(pendingWake_, dead);
    std::erase_if(pendingDestroy_, [](GameObject* o) { return o->destroying_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroying_; });
}

// --- Lifetime ---------------------------------------------------------------------------------

void Engine::OnAttached(Component* c) {
    c->creationIndex_ = nextCreationIndex_++;
    components_.push_back(c);
    if (c->HasUpdate()) {
        updatables_.push_back(c);
        if (c->HasDeadlines()) timedUpdatables_.push_back(c);
    }
    if (c->owner_->activeInHierarchy()) WakeOrQueue(c);
}

void Engine::WakeOrQueue(Component* c) {
    if (c->destroyed_) return;
    if (buildDepth_ > 0) {
        if (!c->queuedWake_) {
            c->queuedWake_ = true;
            pendingWake_.push_back(c);
        }
        return;
    }
    Enable(c);
}

void Engine::Enable(Component* c) {
    if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
    }
    if (!c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
    if (!c->started_ && !c->queuedStart_) {
        c->queuedStart_ = true;
        pendingStart_.push_back(c);
    }
}

void Engine::Disable(Component* c) {
    if (c->destroyed_) return;
    c->StopAllRoutines();
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

void Engine::EndBuild() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0) return;
    for (size_t i = 0; i < pendingWake_.size(); ++i) {
        Component* c = pendingWake_[i];
        c->queuedWake_ = false;
        Enable(c);
    }
    pendingWake_.clear();
}

// --- Frame ------------------------------------------------------------------------------------

void Engine::PostKeyDown(Key key) {
    std::lock_guard lock(postMutex_);
    keys_.push_back(key);
    anyPosted_.store(true, std::memory_order_release);
}

bool Engine::KeyDownThisFrame(Key key) const {
    for (Key k : keysThisFrame_)
        if (k == key) return true;
    return false;
}

namespace Input {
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
    if (anyPosted_.load(std::memory_order_acquire)) {
        std::vector<std::function<void()>> work;
        std::vector<PointerEvent> presses;
        {
            std::lock_guard lock(postMutex_);
            work.swap(posted_);
            presses.swap(pointer_);
            keysThisFrame_.swap(keys_);
            anyPosted_.store(false, std::memory_order_relaxed);
        }
        for (auto& w : work) w();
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

void Engine::Advance(double seconds, double dt) {
    double done = 0;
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
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void Engine::UpdatePhase() {
    size_t n = updatables_.size();
    for (size_t i = 0; i < n && i < updatables_.size(); ++i) {
        Component* c = updatables_[i];
        if (c->started_ && c->enabledCalled_ && !c->destroyed_) c->Update();
    }
}

void Engine::AddRoutineOwner(Component* c) {
    c->routineOwner_ = true;
    if (c->routineDue_ < routineLow_) {
        routineLow_ = c->routineDue_;
        routineLowExact_ = true;
    }
    if (inRoutinePhase_) {
        newRoutineOwners_.push_back(c);
        return;
    }
    // Most owners are the newest yet.
    if (routineOwners_.empty() || routineOwners_.back()->creationIndex_ < c->creationIndex_) {
        routineOwners_.push_back(c);
        return;
    }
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
    return routineLowExact_ ? low == routineLow_ : low >= routineLow_;
}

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
    if (Time::timeScale <= 0) return unscaled;
    return std::min(unscaled, scaled / static_cast<double>(Time::timeScale));
}

double Engine::TimeToNextFrame() const {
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

void HitWalk(GameObject* o, bool blocks, bool interactable, HitState& s) {
    if (!o->activeSelf()) return;
    if (auto* g = o->GetComponent<CanvasGroup>()) {
        blocks = blocks && g->blocksRaycasts;
        interactable = interactable && g->interactable;
    }
    if (blocks && o->size.x > 0 && o->size.y > 0) {
        bool target = false;
        for (auto& c : o->components())
            if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->raycastTarget) target = true;
        if (target) {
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
    for (GameObject* ch : o->children()) HitWalk(ch, blocks, interactable, s);
}

}  // namespace

Clickable* Engine::ClickableAt(PointerEvent e, ListView lists) const {
    HitState s;
    s.point = {e.x, e.y};
    s.clipLists = lists == ListView::Clips;
    for (GameObject* r : roots_) HitWalk(r, true, true, s);
    if (!s.hit || !s.hitInteractable) return nullptr;
    for (GameObject* o = s.hit; o; o = o->parent()) {
        for (auto& c : o->components())
            if (auto* k = dynamic_cast<Clickable*>(c.get())) {
                if (!k->interactable || !k->isActiveAndEnabled()) return nullptr;
                return k;
            }
    }
    return nullptr;
}

bool Engine::DeliverPointerDown(PointerEvent e) {
    focus_->OnPointer();
    Clickable* k = ClickableAt(e);
    if (!k) return false;
    k->OnPointerClick();
    return true;
}

// --- Render -----------------------------------------------------------------------------------

namespace {

// What a component is to the render walk, found once per class and kept on the component: the
// walk visits every shown component of every frame twice (digest and draw), and a cast for each
// kind was most of it.
enum DrawRole : uint8_t {
    kGroup = 1,
    kImage = 2,
    kText = 4,
    kEffect = 8,
    kOutline = 16,
    kShadow = 32,
    kList = 64,
};

uint8_t RolesOfClass(const Component* c) {
    // Per thread: engines on other threads (tests, tools) render too.
    thread_local std::unordered_map<const std::type_info*, uint8_t> known;
    const std::type_info* type = &typeid(*c);
    if (auto it = known.find(type); it != known.end()) return it->second;
    uint8_t roles = 0;
    if (dynamic_cast<const CanvasGroup*>(c)) roles |= kGroup;
    if (dynamic_cast<const Image*>(c)) roles |= kImage;
    if (dynamic_cast<const Text*>(c)) roles |= kText;
    if (dynamic_cast<const MeshEffect*>(c)) roles |= kEffect;
    if (dynamic_cast<const Outline*>(c)) roles |= kOutline;
    if (dynamic_cast<const Shadow*>(c)) roles |= kShadow;
    if (dynamic_cast<const ListLayout*>(c)) roles |= kList;
    known.emplace(type, roles);
    return roles;
}

}  // namespace

uint8_t DrawRolesOf(const Component* c) {
    if (c->drawRoles_ == 0xFF) c->drawRoles_ = RolesOfClass(c);
    return c->drawRoles_;
}

namespace {

uint8_t RolesOf(const Component* c) {
    return DrawRolesOf(c);
}

// The first component of the object with the role, as GetComponent would find it.
template <class T>
T* WithRole(const GameObject* o, uint8_t role) {
    for (auto& c : o->components())
        if (RolesOf(c.get()) & role) return static_cast<T*>(c.get());
    return nullptr;
}

const MeshEffect* EffectOf(const GameObject* o) {
    for (auto& c : o->components())
        if (RolesOf(c.get()) & kEffect)
            if (auto* e = static_cast<const MeshEffect*>(c.get()); e->enabled) return e;
    return nullptr;
}

// A scrolled list shows its children only within its own rectangle along its axis (across it,
// cells may overhang, as they may take presses there).
ClipRect ListClip(const GameObject* o, const Affine2& world, const ClipRect& outer) {
    auto* list = WithRole<ListLayout>(o, kList);
    if (!list || !list->isActiveAndEnabled() || !list->Scrolls()) return outer;
    const float hx = o->size.x / 2, hy = o->size.y / 2;
    const Vec2 corners[4] = {world.Apply(-hx, -hy), world.Apply(hx, -hy), world.Apply(hx, hy),
                             world.Apply(-hx, hy)};
    ClipRect view;
    float lo = ClipRect::kFar, hi = -ClipRect::kFar;
    for (Vec2 c : corners) {
        const float v = list->vertical ? c.y : c.x;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    (list->vertical ? view.y0 : view.x0) = lo;
    (list->vertical ? view.y1 : view.x1) = hi;
    return outer.Intersect(view);
}

void RenderWalk(Renderer& r, GameObject* o, const Affine2& parentWorld, float alpha,
                const ClipRect& clip) {
    if (!o->activeSelf()) return;
    Affine2 world = parentWorld * o->LocalMatrix();
    uint8_t present = 0;
    for (auto& c : o->components()) {
        uint8_t roles = RolesOf(c.get());
        present |= roles;
        if (roles & kGroup) alpha *= static_cast<CanvasGroup*>(c.get())->alpha;
    }
    if (!(present & (kImage | kText))) {
        if (o->children().empty()) return;
        const ClipRect inner = present & kList ? ListClip(o, world, clip) : clip;
        if (inner.Empty()) return;
        for (GameObject* ch : o->children()) RenderWalk(r, ch, world, alpha, inner);
        return;
    }
    for (auto& c : o->components()) {
        const uint8_t roles = RolesOf(c.get());
        if (roles & kImage) {
            auto* img = static_cast<Image*>(c.get());
            if (img->sprite.empty() && img->color.a <= 0) continue;
            Color col = img->color;
            col.a *= alpha;
            DrawImageCommand cmd{
                img->sprite,        world, o->size, col, img->fillAmount, img->fillMethod,
                img->preserveAspect};
            if (img->material) cmd.textureOffset = img->material->mainTextureOffset;
            cmd.effect = EffectOf(o);
            cmd.groupAlpha = alpha;
            cmd.clip = clip;
            r.Draw(cmd);
        } else if (roles & kText) {
            auto* t = static_cast<Text*>(c.get());
            if (t->text.empty()) continue;
            DrawTextCommand cmd{t->text,    world,       o->size,  t->color,
                                t->outline, t->fontSize, t->align, t->bold};
            if (auto* outline = WithRole<Outline>(o, kOutline)) {
                cmd.outline = outline->effectColor;
                cmd.outlineWidth = outline->effectDistance;
            }
            if (auto* shadow = WithRole<Shadow>(o, kShadow)) {
                cmd.shadow = shadow->effectColor;
                cmd.shadowOffset = shadow->effectDistance;
            }
            cmd.color.a *= alpha;
            cmd.outline.a *= alpha;
            cmd.shadow.a *= alpha;
            cmd.effect = EffectOf(o);
            cmd.groupAlpha = alpha;
            cmd.clip = clip;
            r.Draw(cmd);
        }
    }
    if (o->children().empty()) return;
    const ClipRect inner = present & kList ? ListClip(o, world, clip) : clip;
    if (inner.Empty()) return;
    for (GameObject* ch : o->children()) RenderWalk(r, ch, world, alpha, inner);
}

}  // namespace

void Engine::RenderTo(Renderer& r) {
    r.BeginFrame();
    for (GameObject* root : roots_) RenderWalk(r, root, Affine2{}, 1.f, ClipRect{});
    r.EndFrame();
}

}  // namespace nebrix::platform
