// The engine's making and end, and the lifetime of its objects and components.
#include "platform/Engine.h"

#include "platform/AudioBackend.h"
#include "platform/FocusManager.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Tween.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace nebrix::platform {
namespace {

// A silent backend, which SetAudio falls back to when it is given null.
class NullAudio : public AudioBackend {
public:
    void PlayOneShot(const AudioClip&, float) override {}
    void PlayMusic(const AudioClip&, float, bool) override {}
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
};

}  // namespace

// The emptied lists of the last engine: the next one takes them over, at the size they reached,
// instead of asking for them anew and growing them again (the simulator makes an engine a game
// and the same scene in it each time). One engine at a time holds them; any other engine makes
// its own.
struct Engine::SpareLists {
    // The engine that has the lists now, or null when they are free to take.
    std::atomic<const Engine*> holder{nullptr};
    std::vector<std::unique_ptr<GameObject>> objects;
    // The last two are scratch space for TearDown; SwapLists leaves them alone.
    std::vector<GameObject*> roots, pendingDestroy, tops, doomed;
    std::vector<Component*> components, updatables, timed, owners, newOwners, start, wake;
};

Engine::SpareLists& Engine::Spare() {
    // Made within the first engine's making, so it outlives every engine kept in a static.
    static SpareLists spare;
    return spare;
}

// Its own inverse: the constructor calls it to take the grown lists and the destructor to give
// them back. A list added here must also join the emptiness check in the destructor.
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

// The managers in the initializer list are made before current_ changes, so during their
// construction the previous engine is still the current one. Since each engine restores its
// predecessor, nested engines must end in the reverse order of their making.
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
    // Succeeds only while nobody holds the lists; otherwise this engine goes on with its own empty
    // ones. The exchange needs a variable for the expected value because it overwrites it on
    // failure.
    if (spare.holder.compare_exchange_strong(none, this)) SwapLists(spare);
}

Engine::~Engine() {
    // Comes before current_ is restored, so the OnDestroy hooks still find this engine as the
    // current one.
    TearDown();
    tweens_->Clear();
    current_ = previous_;
    SpareLists& spare = Spare();
    // Relaxed order is enough, as only this engine stores its own address here.
    if (spare.holder.load(std::memory_order_relaxed) != this) return;
    // Anything a destructor added during the teardown stays with this engine.
    bool empty = objects_.empty() && roots_.empty() && pendingDestroy_.empty() &&
                 components_.empty() && updatables_.empty() && timedUpdatables_.empty() &&
                 routineOwners_.empty() && newRoutineOwners_.empty() && pendingStart_.empty() &&
                 pendingWake_.empty();
    if (empty) SwapLists(spare);
    // Released after the swap, since another engine may claim the lists as soon as this is null.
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
            // A root already marked is being destroyed elsewhere, and its hooks must not be
            // started again from here.
            tops.push_back(obj);
            CollectDestroyed(obj, doomed);
        }
    // All marks are set before the first hook, so a hook that calls Destroy or DestroyNow on a
    // doomed object does nothing.
    for (GameObject* o : doomed) o->destroying_ = true;
    RunDestroyHooks(tops, doomed);
    // These lists hold plain pointers into the objects, so they are emptied before objects_ frees
    // them.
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
        // Clearing keeps the capacity, which is what the next engine gains from them.
        tops.clear();
        doomed.clear();
        tops.swap(spare.tops);
        doomed.swap(spare.doomed);
    }
}

// The backend is not owned: the caller must keep it alive until another is set or the engine is
// gone.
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

// Takes ownership through objects_. The tree itself holds plain pointers: an object is listed
// either in its parent's children or in roots_. A child made under an inactive parent starts out
// inactive.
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

// Only queues the object, which stays intact until it is really destroyed. Queuing it twice does
// no harm, because DestroyNow skips an object that is already marked.
void Engine::Destroy(GameObject* obj) {
    if (!obj || obj->destroying_) return;
    pendingDestroy_.push_back(obj);
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // It has to become a root: CollectDestroyed takes whole trees without looking at the
    // persistent flag, so a child would go with its parent.
    if (obj->parent_) obj->SetParent(nullptr, true);
    obj->persistent = true;
}

void Engine::RemoveRoot(GameObject* obj) {
    std::erase(roots_, obj);
}
void Engine::AddRoot(GameObject* obj) {
    roots_.push_back(obj);
}

// Parents come before their children, depth first: A with children B and D, where B has child C,
// gives A, B, C, D. The OnDestroy hooks run in this order.
void Engine::CollectDestroyed(GameObject* obj, std::vector<GameObject*>& out) {
    out.push_back(obj);
    for (GameObject* c : obj->children_) CollectDestroyed(c, out);
}

// Expects destroying_ to be set on every doomed object already.
void Engine::RunDestroyHooks(const std::vector<GameObject*>& tops,
                             const std::vector<GameObject*>& doomed) {
    // Tweens learn of the marks before any hook runs, so no hook's tween writes into the dead.
    Tween::TargetsDestroyed();
    for (GameObject* obj : tops)
        if (obj->activeInHierarchy()) obj->Deactivate();
    for (GameObject* o : doomed)
        for (auto& c : o->components_) {
            c->StopAllRoutines();
            // A component that never awoke gets no OnDestroy. The flag is set before the call, so
            // a hook that leads back here cannot run it twice.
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
        // Marked at once, so a descendant later in objs is skipped. If the child comes first, it
        // lands in doomed twice, and destroyed_ still limits it to one OnDestroy.
        for (size_t i = first; i < doomed.size(); ++i) doomed[i]->destroying_ = true;
        tops.push_back(obj);
    }
    if (tops.empty()) return;
    RunDestroyHooks(tops, doomed);
    for (GameObject* obj : tops) {
        // A surviving parent must not keep a pointer to a freed child.
        if (obj->parent_) std::erase(obj->parent_->children_, obj);
        obj->parent_ = nullptr;
        obj->RefreshActive();
    }
    std::erase_if(roots_, [](GameObject* o) { return o->destroying_; });
    // The sweeps read flags through plain pointers, so they must all run before objects_ is swept
    // last, which frees the objects.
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
        // The timed list is a subset of updatables_: deadlines without an update do not put a
        // component here.
        if (c->HasDeadlines()) timedUpdatables_.push_back(c);
    }
    if (c->owner_->activeInHierarchy()) WakeOrQueue(c);
}

void Engine::WakeOrQueue(Component* c) {
    if (c->destroyed_) return;
    // While a build is open, waking waits, so Awake does not run on a half-built tree. The flag
    // keeps a component from being queued twice.
    if (buildDepth_ > 0) {
        if (!c->queuedWake_) {
            c->queuedWake_ = true;
            pendingWake_.push_back(c);
        }
        return;
    }
    Enable(c);
}

// Awake runs once in a component's life, OnEnable on each activation, and the start is queued
// once. Each flag is set before its call, so entering again from a hook does not repeat it.
void Engine::Enable(Component* c) {
    if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed the component or hidden its object, in which case OnEnable must
        // not follow.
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
    // Pairs each OnDisable with an earlier OnEnable; a component still waiting to wake gets
    // neither.
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

void Engine::EndBuild() {
    assert(buildDepth_ > 0);
    // Builds nest, and only the outermost end wakes the queue.
    if (--buildDepth_ > 0) return;
    // Walked by index because an Awake may run a build of its own and append here, which would
    // invalidate iterators. That inner build's end drains and clears the list, which also ends
    // this loop.
    for (size_t i = 0; i < pendingWake_.size(); ++i) {
        Component* c = pendingWake_[i];
        c->queuedWake_ = false;
        Enable(c);
    }
    pendingWake_.clear();
}

}  // namespace nebrix::platform
