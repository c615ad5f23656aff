// Component: the unit of game behaviour, attached to one GameObject which owns it.
//
// Lifetime, as the game relies on it:
// 1. Awake runs once, when the object is first active in the hierarchy: at creation if it is (at
//    the end of the build when made inside a template or scene build), else at first activation.
//    OnEnable follows, and again on every activation. OnDisable runs on every deactivation and
//    before destruction; OnDestroy last (only for components that woke).
// 2. Start runs once, in the start phase of a frame, before the component's first Update.
// 3. Destroy takes effect at the end of the frame.
// 4. Hiding the object (or a parent) stops every routine of the component for good.
// Declare the class name with NEBRIX_CLASS(Name); it is the name automation and lookups use.
#pragma once

#include "platform/BlockPool.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Time.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nebrix::platform {

class GameObject;
class Describer;

#define NEBRIX_CLASS(Name)                                                 \
public:                                                                    \
    static constexpr std::string_view kClassName = #Name;                  \
    std::string_view ClassName() const override {                          \
        return kClassName;                                                 \
    }                                                                      \
    bool HasUpdate() const override {                                      \
        return !std::is_same_v<decltype(&Name::Update),                    \
                               void (::nebrix::platform::Component::*)()>; \
    }                                                                      \
    bool HasDeadlines() const override {                                   \
        using Ask = double (::nebrix::platform::Component::*)() const;     \
        using Me = Name;                                                   \
        return !std::is_same_v<decltype(&Me::NextDeadline), Ask> ||        \
               !std::is_same_v<decltype(&Me::NextUnscaledDeadline), Ask>;  \
    }                                                                      \
                                                                           \
private:

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Scenes make and drop hundreds at a time: their memory is recycled by size.
    static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept {
        BlockPool::Free(block, bytes);
    }

    virtual std::string_view ClassName() const = 0;
    // Whether the class overrides Update; the engine only walks those every frame.
    virtual bool HasUpdate() const = 0;
    // Whether the class overrides NextDeadline or NextUnscaledDeadline; the engine only asks those.
    virtual bool HasDeadlines() const = 0;
    // Seconds of scaled time until this component's own frame step next changes something, for
    // components that time things in Update; the simulator steps straight to the nearest one.
    virtual double NextDeadline() const { return std::numeric_limits<double>::infinity(); }
    // Seconds of scaled time until this component's Update next changes what is drawn, for
    // decorations that move by themselves (0: every frame). The window draws on demand by it; the
    // rules never depend on it, so the simulator does not step for it.
    virtual double NextDrawChange() const { return std::numeric_limits<double>::infinity(); }
    // Seconds of unscaled time until this component's Update next changes something, for the few
    // that keep going while game time is frozen (an ad over the table). 0: every frame.
    virtual double NextUnscaledDeadline() const { return std::numeric_limits<double>::infinity(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Exposes fields and operations to automation and the state snapshot.
    virtual void Describe(Describer&) {}

    GameObject* gameObject() const { return owner_; }
    HandleId Handle() const { return handle_; }
    bool isAwake() const { return awoken_; }
    bool isStarted() const { return started_; }
    bool isDestroyed() const { return destroyed_; }
    // True while the object is shown and the component has been enabled.
    bool isActiveAndEnabled() const { return enabledCalled_ && !destroyed_; }

    // Starts a routine owned by this component; it runs at once up to its first suspension.
    void StartRoutine(Routine routine);
    void StopAllRoutines() {
        // Most components never run one, and every hide and teardown asks.
        if (!routines_.empty()) StopRoutinesNow();
    }
    size_t RunningRoutines() const { return routines_.size(); }

    // Engine internals.
    void StepRoutines();
    // Seconds until the earliest routine wait ends; 0 when one waits for a frame or a condition.
    double NextRoutineDeadline() const {
        // Rounding keeps order, so this is the least of the routines' own waits left.
        return std::max(0.0, routineDue_ - Time::time);
    }
    // Whether a routine may go on this frame: the engine leaves the others unvisited.
    bool RoutineMayResume() const { return Time::time + Time::kEpsilon >= routineDue_; }

private:
    void StopRoutinesNow();
    friend class GameObject;
    friend class Engine;
    friend uint8_t DrawRolesOf(const Component* c);
    GameObject* owner_ = nullptr;
    HandleId handle_{};
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool queuedWake_ = false;
    bool queuedStart_ = false;
    bool routineOwner_ = false;         // listed by the engine as having routines
    mutable uint8_t drawRoles_ = 0xFF;  // what the render walk draws of it; 0xFF: not known yet
    uint64_t creationIndex_ = 0;
    // Most components that run routines start their first one mid-game: the list's memory comes
    // from the recycled blocks, not malloc.
    std::vector<Routine::Handle, PoolAllocator<Routine::Handle>> routines_;
    // The earliest RoutineDueAt of routines_, kept whenever a routine is started, stepped or
    // stopped (nothing else changes a wait); +inf when there is none. The engine hears of every
    // move while the component is listed, for its own earliest time.
    double routineDue_ = std::numeric_limits<double>::infinity();
    void RefreshRoutineDue();
    void MoveRoutineDue(double due);
};

}  // namespace nebrix::platform
