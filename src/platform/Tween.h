// Value animations ("tweens") and sequences.
//
//   Tweens::LocalMove(card, target, 0.5f)->SetEase(Ease::InOutSine)->OnComplete([..]{ .. });
//   auto s = Tweens::Sequence(); s->Append(a); s->Insert(0.2f, b); s->AppendInterval(0.1f);
//
// Contract:
// - A tween starts playing on the frame after it is made and advances by Time::deltaTime in
//   phase 6; it completes (applies its end value, then OnComplete) on the first frame whose
//   scaled time since its start reaches delay + duration.
// - Start values are read when a tween begins (for a tween inside a sequence, when the sequence
//   reaches it).
// - A tween keeps running while its target is hidden and dies with it (no OnComplete then).
// - A tween put into a sequence belongs to the sequence and is no longer played on its own.
// - Rotation: RotateMode::Fast turns the short way; BeyondFull turns through the whole difference
//   (to 1080 from 0 is three full turns). Stored angles are folded into [0, 360) at the end.
#pragma once

#include "platform/BlockPool.h"
#include "platform/Ease.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace nebrix::platform {

class GameObject;
class Graphic;
class CanvasGroup;

enum class RotateMode { Fast, BeyondFull };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Setters return the tween itself, so a chain can end in Sequence::Append.
    std::shared_ptr<Tween> SetEase(Ease e) {
        ease_ = e;
        return shared_from_this();
    }
    std::shared_ptr<Tween> SetEase(EaseCurve curve) {
        ease_ = Ease::Custom;
        curve_ = std::move(curve);
        return shared_from_this();
    }
    std::shared_ptr<Tween> SetDelay(float seconds) {
        delay_ = seconds;
        Retime();
        return shared_from_this();
    }
    // A small decoration's tween need not be drawn every frame: a window draws it on the grid of
    // Time::UntilNextMultiple(seconds) that the slow decorations share. Its values and its end
    // are the same; only how often a window looks changes.
    std::shared_ptr<Tween> SetDrawStep(double seconds) {
        drawStep_ = seconds;
        return shared_from_this();
    }
    std::shared_ptr<Tween> OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return shared_from_this();
    }

    void Kill(bool complete = false);
    bool IsActive() const { return !ended_; }
    bool IsComplete() const { return completed_; }
    float Duration() const { return duration_; }
    float FullDuration() const { return delay_ + duration_; }
    GameObject* target() const;

    // Advances by dt; returns true when finished (completed or killed).
    bool Advance(double dt);
    // Sets the position in time directly (sequences drive their children this way).
    void Goto(double elapsed) {
        // Completing writes the end value: not into a target whose memory is gone.
        if (!ended_ && !(writesTarget_ && gone_ && !target())) GotoTime(elapsed);
    }
    // Seconds until this tween next fires something (its end, or a step of a sequence).
    double NextEventIn() const;
    // Seconds until it starts changing its target (0 once it plays).
    double DelayLeft() const { return std::max(0.0, delay_ - elapsed_); }

    // The engine calls this once it has marked objects destroyed: their tweens stop stepping,
    // so a playing tween holds its target as a plain pointer and never looks it up by handle.
    static void TargetsDestroyed();

protected:
    Tween() = default;
    // For tweens that write into their target; others (values, sequences) pass none.
    void SetTarget(GameObject* t, bool writesTarget);
    // Every tween still playing that holds a target, so the engine can tell it its target is gone.
    static std::vector<Tween*>& Watched();
    // Each kind steps through GotoAs, so its Begin and Apply are called directly, not looked up.
    virtual void GotoTime(double elapsed) = 0;
    template <class T>
    static void GotoAs(T& self, double elapsed);
    void Begin() {}
    void End(bool completed);
    // Out of the stepping code, which then needs no stack frame of its own most steps.
    [[gnu::noinline]] void Complete();

    // What a step reads comes first, so a pass touches one cache line of each tween.
    double elapsed_ = 0;
    GameObject* obj_ = nullptr;  // not to be followed once gone_
    float delay_ = 0;
    float duration_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool ended_ = false;  // completed or killed
    bool begun_ = false;
    bool nested_ = false;
    bool off_ = false;  // ended or nested: the manager no longer plays it on its own
    bool hasTarget_ = false;
    bool gone_ = false;  // the target is destroyed (tweens without one never die by it)
    bool writesTarget_ = false;
    bool isSequence_ = false;
    // off_, isSequence_ and gone_ in one byte, so the pass and the next-event walk take a plain
    // playing tween on one test each.
    static constexpr uint8_t kOff = 1, kSequence = 2, kGone = 4;
    uint8_t state_ = 0;
    unsigned long long bornFrame_ = 0;
    double fullEnd_ = 0;  // delay_ + duration_ as the walk subtracts it; Retime() after either
    void Retime() { fullEnd_ = static_cast<double>(delay_ + duration_); }

private:
    friend class TweenManager;
    friend class Sequence;
    bool completed_ = false;
    uint32_t watchIndex_ = 0;      // place in the list of tweens that hold a target, plus one
    std::shared_ptr<Tween> self_;  // the manager's hold while it plays the tween on its own
    double drawStep_ = 0;
    Ref<GameObject> target_;
    EaseCurve curve_;
    std::function<void()> onComplete_;
};

using TweenPtr = std::shared_ptr<Tween>;

class Sequence final : public Tween {
public:
    Sequence() {
        isSequence_ = true;
        state_ = kSequence;
    }
    Sequence* Append(TweenPtr t);
    Sequence* Insert(float at, TweenPtr t);
    Sequence* AppendInterval(float seconds);
    Sequence* AppendCallback(std::function<void()> fn);
    Sequence* InsertCallback(float at, std::function<void()> fn);

    double NextEntryIn() const;

protected:
    void GotoTime(double elapsed) override;

private:
    friend class Tween;
    void Apply(float eased);

    struct Entry {
        float at;
        TweenPtr tween;  // may be null for a callback
        std::function<void()> callback;
        bool fired = false;
    };
    // Skips the entries before it, which have all finished (entries never restart).
    void SkipFinished();
    void Reserve();
    // A table makes sequences by the thousand, most of a few entries: their memory is recycled.
    std::vector<Entry, PoolAllocator<Entry>> entries_;
    size_t firstOpen_ = 0;
    float end_ = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

class TweenManager {
public:
    void Add(const TweenPtr& t);
    void Update(double dt);
    void KillTarget(const GameObject* target);
    ~TweenManager() { Clear(); }
    void Clear();
    double TimeToNextEvent() const;
    // Seconds until a tween next moves something: 0 while one plays (the next point of its grid
    // for one with a draw step), else the shortest delay left.
    double TimeToNextChange() const;
    size_t ActiveCount() const;

private:
    // Plain pointers, so the pass and the sweep move 8 bytes a tween; each holds itself alive.
    std::vector<Tween*> active_;
    std::vector<Tween*> swept_;
    // Where this frame's new tweens begin in the list (they are its end).
    unsigned long long lastAddFrame_ = ~0ull;
    size_t bornFrom_ = 0;
};

// Factory functions. Durations are in seconds of scaled time.
namespace Tweens {
TweenPtr Move(GameObject* target, Vec3 to, float duration);
TweenPtr LocalMove(GameObject* target, Vec3 to, float duration);
TweenPtr LocalMoveY(GameObject* target, float to, float duration);
TweenPtr Jump(GameObject* target, Vec3 to, float jumpPower, int numJumps, float duration);
TweenPtr LocalJump(GameObject* target, Vec3 to, float jumpPower, int numJumps, float duration);
TweenPtr Rotate(GameObject* target, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr LocalRotate(GameObject* target, Vec3 euler, float duration,
                     RotateMode mode = RotateMode::Fast);
TweenPtr Scale(GameObject* target, Vec3 to, float duration);
TweenPtr Scale(GameObject* target, float to, float duration);
TweenPtr ScaleX(GameObject* target, float to, float duration);
TweenPtr Fade(Graphic* graphic, float to, float duration);
TweenPtr Fade(CanvasGroup* group, float to, float duration);
TweenPtr Value(float from, float to, float duration, std::function<void(float)> setter,
               GameObject* target = nullptr);
SequencePtr MakeSequence();
void Kill(GameObject* target);
}  // namespace Tweens

}  // namespace nebrix::platform
