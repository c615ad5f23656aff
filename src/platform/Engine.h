// The engine: owns every GameObject, runs the frame, switches scenes.
//
// One Engine is current at a time (Engine::Current()); the game's static helpers (Instantiate,
// Destroy, FindObjectOfType, SceneManager) go through it. Tests make a fresh Engine per test.
//
// Frame (Tick(dt)), on the one frame thread:
//   1 time  2 input and posted work (the keyboard focus takes the keys it uses)  3 start phase
//   4 Update of every active component (creation order)  5 routines whose wait is over  6 tweens
//   7 end of frame: destructions, then a pending scene switch, then the focus follows its widget
//   8 render (only when a renderer is set).
//
// Objects created inside a BuildScope (templates, scene builders) wake together when the outermost
// scope closes, so every Awake of a build runs before any Start and sees the built transforms.
#pragma once

#include "platform/Input.h"
#include "platform/GameObject.h"
#include "platform/Component.h"
#include "platform/Time.h"

#include <atomic>
#include <cassert>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nebrix::platform {

class Renderer;
class AudioBackend;
class TweenManager;
class SceneManager;
class FocusManager;
class Clickable;

struct PointerEvent {
    float x = 0, y = 0;  // canvas units, origin at the centre, y up
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Asked by nearly every object and component call: inline.
    static Engine& Current() {
        assert(current_ && "no engine is running");
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

    // Runs one frame of dt unscaled seconds. Time is summed in double precision, so a run of
    // fixed steps lands on its deadlines.
    void Tick(double dt);
    // Steps frames of fixed dt until `seconds` of unscaled time have passed; the last step is cut
    // short so the clock ends exactly there.
    void Advance(double seconds, double dt = Time::kFrameStep);

    // Objects.
    GameObject* CreateObject(std::string_view name, GameObject* parent = nullptr);
    GameObject* CreateObject(std::string&& name, GameObject* parent = nullptr);
    GameObject* CreateObject(const char* name, GameObject* parent = nullptr) {
        return CreateObject(std::string_view(name), parent);
    }
    void Destroy(GameObject* obj);
    void DontDestroyOnLoad(GameObject* obj);
    const std::vector<GameObject*>& Roots() const { return roots_; }
    size_t LiveObjectCount() const { return objects_.size(); }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c))
                    if (includeInactive || c->gameObject()->activeInHierarchy()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c))
                    if (includeInactive || c->gameObject()->activeInHierarchy()) out.push_back(t);
        return out;
    }
    // Every live component in creation order (automation walks it).
    const std::vector<Component*>& AllComponents() const { return components_; }

    // Build scopes defer waking until the outermost scope ends.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    struct BuildScope {
        BuildScope() { Engine::Current().BeginBuild(); }
        ~BuildScope() { Engine::Current().EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    // Input and cross-thread work, delivered in phase 2.
    void PostPointerDown(PointerEvent e);
    // A key press, seen by Input::GetKeyDown during the next frame only.
    void PostKeyDown(Key key);
    bool KeyDownThisFrame(Key key) const;
    bool AnyKeyDownThisFrame() const { return !keysThisFrame_.empty(); }
    void Post(std::function<void()> work);  // thread-safe
    // Delivers a press at once (automation and tests); returns whether something took it.
    bool DeliverPointerDown(PointerEvent e);
    // Whether presses, keys or posted work wait for the next frame (thread-safe).
    bool HasPendingInput() const;
    // The widget a press at this point would reach, or null (nothing pressable, or blocked). A
    // list that scrolls takes presses for its cells only inside its own rectangle; `throughLists`
    // looks past that, for the focus, which scrolls a cell into view.
    enum class ListView { Clips, Ignored };
    Clickable* ClickableAt(PointerEvent e, ListView lists = ListView::Clips) const;

    // Output.
    void SetRenderer(Renderer* r) { renderer_ = r; }
    Renderer* renderer() const { return renderer_; }
    void SetAudio(AudioBackend* a);
    AudioBackend& audio() const { return *audio_; }

    TweenManager& tweens() { return *tweens_; }
    SceneManager& scenes() { return *scenes_; }
    FocusManager& focus() { return *focus_; }

    // Seconds of unscaled time until the next thing the game has scheduled happens: a routine's
    // wait ends, a tween or a sequence step completes, a component's own timer runs out. 0 when
    // something waits for the next frame. Stepping by it never skips a deadline.
    double TimeToNextEvent() const;
    // The same for a window that draws on demand: also 0 while a tween is moving something and
    // while a shown decoration changes by itself (Component::NextDrawChange).
    double TimeToNextFrame() const;
    // Walks the shown objects into `r` as phase 8 does (the window draws on demand through it).
    void RenderTo(Renderer& r);

    // Internals used by GameObject and Component.
    void AddRoutineOwner(Component* c);
    // A listed routine owner's earliest due time moved from `before` to `after`; `idle`: it has no
    // routine left.
    void RoutineDueMoved(double before, double after, bool idle) {
        if (idle) routineIdle_ = true;
        if (after < routineLow_) {
            // Every other listed owner is due at routineLow_ or later.
            routineLow_ = after;
            routineLowExact_ = true;
        } else if (before == routineLow_ && after != before) {
            routineLowExact_ = false;  // it may have been the earliest
        }
    }
    void OnAttached(Component* c);
    void WakeOrQueue(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    bool building() const { return buildDepth_ > 0; }
    void DestroyNow(GameObject* obj) { DestroyNow(std::vector<GameObject*>{obj}); }
    // Destroys several trees with one sweep of the engine's lists (scene unload, teardown).
    void DestroyNow(const std::vector<GameObject*>& objs);
    void RemoveRoot(GameObject* obj);
    void AddRoot(GameObject* obj);

private:
    void StartPhase();
    void UpdatePhase();
    void RoutinePhase();
    void EndOfFrame();
    void CollectDestroyed(GameObject* obj, std::vector<GameObject*>& out);
    // Hides `tops` (marked destroying with all of `doomed`), then stops and ends every component.
    void RunDestroyHooks(const std::vector<GameObject*>& tops,
                         const std::vector<GameObject*>& doomed);
    void TearDown();
    // Lists a new object under its parent (or as a root), taking it into the engine's keeping.
    GameObject* Adopt(GameObject* made, GameObject* parent);
    struct SpareLists;
    static SpareLists& Spare();
    void SwapLists(SpareLists& s);

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;       // creation order
    std::vector<Component*> updatables_;       // those that override Update, creation order
    std::vector<Component*> timedUpdatables_;  // of those, the ones that tell their deadlines
    std::vector<Component*> routineOwners_;    // those with routines, creation order
    std::vector<Component*> newRoutineOwners_;
    bool inRoutinePhase_ = false;
    // No listed routine owner is due before routineLow_ (and one is due at it while
    // routineLowExact_): a frame before it visits no owner, and the next-event ask reads it.
    mutable double routineLow_ = std::numeric_limits<double>::infinity();
    mutable bool routineLowExact_ = true;
    bool routineIdle_ = false;  // a listed owner ran out of routines since the last sweep
    void RefreshRoutineLow() const;
    bool RoutineLowHolds() const;  // debug builds check the kept bound against the lists
    uint64_t nextCreationIndex_ = 1;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingWake_;
    std::vector<GameObject*> pendingDestroy_;
    int buildDepth_ = 0;

    mutable std::mutex postMutex_;
    // Set under the lock whenever posted_, pointer_ or keys_ holds something, so a frame with
    // nothing posted (nearly all of them) takes no lock.
    std::atomic<bool> anyPosted_{false};
    std::vector<std::function<void()>> posted_;
    std::vector<PointerEvent> pointer_;
    std::vector<Key> keys_;
    std::vector<Key> keysThisFrame_;

    Renderer* renderer_ = nullptr;
    AudioBackend* audio_ = nullptr;
    std::unique_ptr<AudioBackend> defaultAudio_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<FocusManager> focus_;
    Engine* previous_ = nullptr;
    static inline Engine* current_ = nullptr;
};

// Static helpers in the engine's style.
inline GameObject* CreateObject(std::string_view name, GameObject* parent = nullptr) {
    return Engine::Current().CreateObject(name, parent);
}
inline GameObject* CreateObject(std::string&& name, GameObject* parent = nullptr) {
    return Engine::Current().CreateObject(std::move(name), parent);
}
inline GameObject* CreateObject(const char* name, GameObject* parent = nullptr) {
    return Engine::Current().CreateObject(std::string_view(name), parent);
}
inline void Destroy(GameObject* obj) {
    Engine::Current().Destroy(obj);
}
inline void DontDestroyOnLoad(GameObject* obj) {
    Engine::Current().DontDestroyOnLoad(obj);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace nebrix::platform
