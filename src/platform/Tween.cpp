#include "platform/Tween.h"

#include "platform/BlockPool.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <limits>

namespace nebrix::platform {

namespace {

// Every tween still playing that holds a target, so the engine can tell it its target is gone.
// Never freed: a tween may outlive every engine.
std::vector<Tween*>& Watched() {
    static auto* list = new std::vector<Tween*>;
    return *list;
}

}  // namespace

Tween::~Tween() {
    End(false);
}

void Tween::SetTarget(GameObject* t, bool writesTarget) {
    target_ = t;
    obj_ = t;
    gone_ = !t || t->isDestroying();
    hasTarget_ = true;
    writesTarget_ = writesTarget;
    auto& list = Watched();
    list.push_back(this);
    watchIndex_ = static_cast<uint32_t>(list.size());
}

void Tween::End(bool completed) {
    if (completed) completed_ = true;
    ended_ = true;
    off_ = true;
    if (watchIndex_ == 0) return;
    auto& list = Watched();
    Tween* last = list.back();
    list[watchIndex_ - 1] = last;
    last->watchIndex_ = watchIndex_;
    list.pop_back();
    watchIndex_ = 0;
}

void Tween::TargetsDestroyed() {
    for (Tween* t : Watched())
        if (!t->gone_ && t->obj_->isDestroying()) t->gone_ = true;
}

GameObject* Tween::target() const {
    return target_.get();
}

void Tween::Kill(bool complete) {
    if (ended_) return;
    if (complete) Goto(FullDuration());
    if (!ended_) End(false);
}

bool Tween::Advance(double dt) {
    if (ended_) return true;
    if (gone_) {
        End(false);
        return true;
    }
    Goto(elapsed_ + dt);
    return ended_;
}

double Tween::NextEventIn() const {
    if (isSequence_) return static_cast<const Sequence*>(this)->NextEntryIn();
    return FullDuration() - elapsed_;
}

template <class T>
void Tween::GotoAs(T& self, double elapsed) {
    static_assert(std::is_final_v<T>, "Begin and Apply are called without a lookup");
    Tween& tw = self;
    if (tw.ended_) return;
    tw.elapsed_ = elapsed;
    if (tw.elapsed_ + Time::kEpsilon < tw.delay_) return;
    if (!tw.begun_) {
        tw.begun_ = true;
        self.Begin();
    }
    double local = tw.elapsed_ - tw.delay_;
    bool done = local + Time::kEpsilon >= tw.duration_;
    float eased;
    if (tw.ease_ == Ease::Custom) {
        float t = tw.duration_ <= 0 || done ? 1.f : static_cast<float>(local / tw.duration_);
        eased = tw.curve_ ? tw.curve_(t) : EaseEvaluate(Ease::Custom, t);
    } else if (done || tw.duration_ <= 0) {
        eased = 1;
    } else {
        eased = EaseEvaluateInline(tw.ease_, static_cast<float>(local / tw.duration_));
    }
    self.Apply(eased);
    if (done && !tw.ended_) tw.Complete();
}

void Tween::Complete() {
    End(true);
    if (onComplete_) {
        auto fn = std::move(onComplete_);
        fn();
    }
}

// --- Sequence ---------------------------------------------------------------------------------

Sequence* Sequence::Append(TweenPtr t) {
    return Insert(end_, std::move(t));
}

Sequence* Sequence::Insert(float at, TweenPtr t) {
    if (!t) return this;
    t->nested_ = true;
    t->off_ = true;
    end_ = std::max(end_, at + t->FullDuration());
    duration_ = end_;
    entries_.push_back({at, std::move(t), nullptr});
    return this;
}

Sequence* Sequence::AppendInterval(float seconds) {
    end_ += seconds;
    duration_ = end_;
    return this;
}

Sequence* Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(end_, std::move(fn));
}

Sequence* Sequence::InsertCallback(float at, std::function<void()> fn) {
    end_ = std::max(end_, at);
    duration_ = end_;
    entries_.push_back({at, nullptr, std::move(fn)});
    return this;
}

void Sequence::SkipFinished() {
    while (firstOpen_ < entries_.size()) {
        const Entry& e = entries_[firstOpen_];
        if (e.tween ? e.tween->IsActive() : !e.fired) break;
        ++firstOpen_;
    }
}

double Sequence::NextEntryIn() const {
    double now = elapsed_ - delay_;
    double best = FullDuration() - elapsed_;
    for (size_t i = firstOpen_; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.tween) {
            if (e.tween->IsActive()) best = std::min(best, e.at + e.tween->FullDuration() - now);
        } else if (!e.fired) {
            best = std::min(best, e.at - now);
        }
    }
    return std::max(0.0, best);
}

void Sequence::GotoTime(double elapsed) {
    GotoAs(*this, elapsed);
}

void Sequence::Apply(float eased) {
    // Sequences run their children on linear time; the children's own eases shape them.
    double now = eased >= 1 ? static_cast<double>(duration_) : elapsed_ - delay_;
    SkipFinished();
    for (size_t i = firstOpen_; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (now + Time::kEpsilon < e.at) continue;
        if (e.tween) {
            if (e.tween->IsActive() && !e.tween->gone_) e.tween->GotoTime(now - e.at);
        } else if (!e.fired) {
            e.fired = true;
            if (e.callback) e.callback();
        }
    }
}

// --- Manager ----------------------------------------------------------------------------------

void TweenManager::Add(const TweenPtr& t) {
    t->bornFrame_ = Time::frameCount;
    t->self_ = t;
    active_.push_back(t.get());
}

void TweenManager::Clear() {
    // Letting go may run closures' destructors; the list is empty by then.
    std::vector<Tween*> all;
    all.swap(active_);
    for (Tween* t : all) TweenPtr drop = std::move(t->self_);
}

void TweenManager::Update(double dt) {
    // Nothing leaves the list before the sweep below (completions only add or mark), so a plain
    // pointer stays valid while the tween runs.
    // A tween that ends, is killed or joins a sequence after the pass reached it is swept on the
    // next pass; until then every reader skips it as the sweep would.
    const size_t n = active_.size();
    const unsigned long long frame = Time::frameCount;
    bool sweep = false;
    for (size_t i = 0; i < n && i < active_.size(); ++i) {
        Tween* t = active_[i];
        if (t->off_) {
            sweep = true;
            continue;
        }
        if (t->bornFrame_ == frame) continue;  // starts on the next frame
        if (t->gone_) {
            t->End(false);
            sweep = true;
            continue;
        }
        t->GotoTime(t->elapsed_ + dt);
        sweep |= t->off_;
    }
    if (!sweep) return;
    size_t kept = 0;
    for (Tween* t : active_) {
        if (t->off_)
            swept_.push_back(t);
        else
            active_[kept++] = t;
    }
    active_.resize(kept);
    // Released once the list is whole again: a tween's closures may hold other tweens.
    for (Tween* t : swept_) TweenPtr drop = std::move(t->self_);
    swept_.clear();
}

void TweenManager::KillTarget(const GameObject* target) {
    for (Tween* t : active_)
        if (t->hasTarget_ && !t->ended_ && !t->gone_ && t->obj_ == target) t->End(false);
}

double TweenManager::TimeToNextEvent() const {
    double best = std::numeric_limits<double>::infinity();
    for (const Tween* t : active_)
        if (!t->off_) best = std::min(best, t->NextEventIn());
    return std::max(0.0, best);
}

double TweenManager::TimeToNextChange() const {
    double best = std::numeric_limits<double>::infinity();
    for (const Tween* t : active_)
        if (!t->off_) {
            // A tween made this frame starts moving on the next.
            if (t->bornFrame_ == Time::frameCount) return 0;
            double next = t->DelayLeft();
            if (next <= 0 && t->drawStep_ > 0) next = Time::UntilNextMultiple(t->drawStep_);
            best = std::min(best, next);
            if (best <= 0) return 0;
        }
    return best;
}

size_t TweenManager::ActiveCount() const {
    return std::count_if(active_.begin(), active_.end(), [](const Tween* t) { return !t->off_; });
}

// --- Concrete tweens --------------------------------------------------------------------------

namespace {

float Fold360(float a) {
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}

float ShortDelta(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

class TargetTween : public Tween {
public:
    explicit TargetTween(GameObject* t, float d) {
        SetTarget(t, true);
        duration_ = d;
    }
    // Valid whenever the tween steps: it stops stepping once its target is destroyed.
    GameObject* obj() const { return obj_; }
};

class MoveTween final : public TargetTween {
public:
    MoveTween(GameObject* t, Vec3 to, float d, bool local, float jumpPower = 0, int jumps = 0)
        : TargetTween(t, d), to_(to), local_(local), jumpPower_(jumpPower), jumps_(jumps) {}

    void GotoTime(double elapsed) override { GotoAs(*this, elapsed); }
    // Called by GotoAs.
    void Begin() { from_ = local_ ? obj()->localPosition : obj()->position(); }
    void Apply(float e) {
        Vec3 p = Lerp(from_, to_, e);
        if (jumps_ > 0) {
            // Each hop is a parabola over an equal share of the (eased) time.
            float k = e * static_cast<float>(jumps_);
            float f = k - std::floor(k);
            if (e >= 1) f = 0;
            p.y += jumpPower_ * 4 * f * (1 - f);
        }
        if (local_)
            obj()->localPosition = p;
        else
            obj()->SetPosition(p);
    }

private:
    Vec3 from_{}, to_;
    bool local_;
    float jumpPower_;
    int jumps_;
};

// The plain local move, the one most tweens are: no hops, no parent to go through.
class LocalMoveTween final : public TargetTween {
public:
    LocalMoveTween(GameObject* t, Vec3 to, float d) : TargetTween(t, d), to_(to) {}

    void GotoTime(double elapsed) override { GotoAs(*this, elapsed); }
    // Called by GotoAs.
    void Begin() { from_ = obj()->localPosition; }
    void Apply(float e) { obj()->localPosition = Lerp(from_, to_, e); }

private:
    Vec3 from_{}, to_;
};

class AxisMoveTween final : public TargetTween {
public:
    AxisMoveTween(GameObject* t, float to, float d) : TargetTween(t, d), to_(to) {}

    void GotoTime(double elapsed) override { GotoAs(*this, elapsed); }
    // Called by GotoAs.
    void Begin() { from_ = obj()->localPosition.y; }
    void Apply(float e) { obj()->localPosition.y = Lerp(from_, to_, e); }

private:
    float from_ = 0, to_;
};

class RotateTween final : public TargetTween {
public:
    RotateTween(GameObject* t, Vec3 to, float d, RotateMode m, bool local)
        : TargetTween(t, d), to_(to), mode_(m), local_(local) {}

    void GotoTime(double elapsed) override { GotoAs(*this, elapsed); }
    // Called by GotoAs.
    void Begin() {
        Vec3 cur = obj()->localEulerAngles;
        if (!local_) cur.z = obj()->WorldAngleZ();
        from_ = {Fold360(cur.x), Fold360(cur.y), Fold360(cur.z)};
        if (mode_ == RotateMode::Fast)
            delta_ = {ShortDelta(from_.x, to_.x), ShortDelta(from_.y, to_.y),
                      ShortDelta(from_.z, to_.z)};
        else
            delta_ = to_ - from_;
    }
    void Apply(float e) {
        Vec3 v = from_ + delta_ * e;
        if (e >= 1) v = {Fold360(v.x), Fold360(v.y), Fold360(v.z)};
        if (local_) {
            obj()->localEulerAngles = v;
        } else {
            obj()->localEulerAngles.x = v.x;
            obj()->localEulerAngles.y = v.y;
            obj()->SetWorldAngleZ(v.z);
        }
    }

private:
    Vec3 to_, from_{}, delta_{};
    RotateMode mode_;
    bool local_;
};

class ScaleTween final : public TargetTween {
public:
    ScaleTween(GameObject* t, Vec3 to, float d, bool xOnly)
        : TargetTween(t, d), to_(to), xOnly_(xOnly) {}

    void GotoTime(double elapsed) override { GotoAs(*this, elapsed); }
    // Called by GotoAs.
    void Begin() { from_ = obj()->localScale; }
    void Apply(float e) {
        if (xOnly_)
            obj()->localScale.x = Lerp(from_.x, to_.x, e);
        else
            obj()->localScale = Lerp(from_, to_, e);
    }

private:
    Vec3 to_, from_{};
    bool xOnly_;
};

class ValueTween final : public Tween {
public:
    ValueTween(float from, float to, float d, std::function<void(float)> setter, GameObject* t,
               std::function<float()> reader = nullptr)
        : from_(from), to_(to), setter_(std::move(setter)), reader_(std::move(reader)) {
        duration_ = d;
        if (t) SetTarget(t, false);
    }

    void GotoTime(double elapsed) override { GotoAs(*this, elapsed); }
    // Called by GotoAs.
    void Begin() {
        if (reader_) from_ = reader_();
    }
    void Apply(float e) { setter_(Lerp(from_, to_, e)); }

private:
    float from_, to_;
    std::function<void(float)> setter_;
    std::function<float()> reader_;
};

template <class T, class... A>
TweenPtr Play(A&&... a) {
    // Tweens come and go by the hundred in a level: their memory is recycled.
    auto t = std::allocate_shared<T>(PoolAllocator<T>(), std::forward<A>(a)...);
    Engine::Current().tweens().Add(t);
    return t;
}

}  // namespace

namespace Tweens {
TweenPtr Move(GameObject* t, Vec3 to, float d) {
    return Play<MoveTween>(t, to, d, false);
}
TweenPtr LocalMove(GameObject* t, Vec3 to, float d) {
    return Play<LocalMoveTween>(t, to, d);
}
TweenPtr LocalMoveY(GameObject* t, float to, float d) {
    return Play<AxisMoveTween>(t, to, d);
}
TweenPtr Jump(GameObject* t, Vec3 to, float p, int n, float d) {
    return Play<MoveTween>(t, to, d, false, p, n);
}
TweenPtr LocalJump(GameObject* t, Vec3 to, float p, int n, float d) {
    return Play<MoveTween>(t, to, d, true, p, n);
}
TweenPtr Rotate(GameObject* t, Vec3 e, float d, RotateMode m) {
    return Play<RotateTween>(t, e, d, m, false);
}
TweenPtr LocalRotate(GameObject* t, Vec3 e, float d, RotateMode m) {
    return Play<RotateTween>(t, e, d, m, true);
}
TweenPtr Scale(GameObject* t, Vec3 to, float d) {
    return Play<ScaleTween>(t, to, d, false);
}
TweenPtr Scale(GameObject* t, float to, float d) {
    return Play<ScaleTween>(t, Vec3{to, to, to}, d, false);
}
TweenPtr ScaleX(GameObject* t, float to, float d) {
    return Play<ScaleTween>(t, Vec3{to, 1, 1}, d, true);
}
TweenPtr Fade(Graphic* g, float to, float d) {
    Ref<Graphic> ref(g);
    return Play<ValueTween>(
        0.f, to, d,
        [ref](float a) {
            if (ref) ref->color.a = a;
        },
        g->gameObject(), [ref] { return ref ? ref->color.a : 0.f; });
}
TweenPtr Fade(CanvasGroup* g, float to, float d) {
    Ref<CanvasGroup> ref(g);
    return Play<ValueTween>(
        0.f, to, d,
        [ref](float a) {
            if (ref) ref->alpha = a;
        },
        g->gameObject(), [ref] { return ref ? ref->alpha : 0.f; });
}
TweenPtr Value(float from, float to, float d, std::function<void(float)> setter, GameObject* t) {
    return Play<ValueTween>(from, to, d, std::move(setter), t);
}
SequencePtr MakeSequence() {
    auto s = std::allocate_shared<Sequence>(PoolAllocator<Sequence>());
    s->SetEase(Ease::Linear);
    Engine::Current().tweens().Add(s);
    return s;
}
void Kill(GameObject* t) {
    Engine::Current().tweens().KillTarget(t);
}
}  // namespace Tweens

}  // namespace nebrix::platform
