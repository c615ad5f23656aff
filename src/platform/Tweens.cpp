// The kinds of tween the factories make.
#include "platform/BlockPool.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/TweenStep.h"

#include <cmath>

namespace nebrix::platform {

namespace {

// fmod keeps the sign of a, so a negative remainder needs one more turn: -90 gives 270, while 1080
// gives 0.
float Fold360(float a) {
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}

// The result lies in (-180, 180]: 350 to 10 differs by -340, which becomes 20, and an exact half
// turn comes out as +180 whichever sign it had.
float ShortDelta(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Base of the tweens that write straight into an object. Passing true to SetTarget makes Goto
// refuse to step once the object's memory is gone, and Retime must follow the duration because the
// manager's next-event walk reads the stored sum.
class TargetTween : public Tween {
public:
    explicit TargetTween(GameObject* t, float d) {
        SetTarget(t, true);
        duration_ = d;
        Retime();
    }
    // Valid whenever the tween steps: it stops stepping once its target is destroyed.
    GameObject* obj() const { return obj_; }
};

// Moves in a straight line in local or world space, with optional hops added to y. The start is
// read in Begin, after any delay, so earlier changes to the position are taken into account.
class MoveTween final : public TargetTween {
public:
    MoveTween(GameObject* t, Vec3 to, float d, bool local, float jumpPower = 0, int jumps = 0)
        : TargetTween(t, d), to_(to), local_(local), jumpPower_(jumpPower), jumps_(jumps) {}

    void GotoTime(double elapsed) override { GotoAs(*this, elapsed); }
    // Called by GotoAs.
    void Begin() {
        from_ = local_ ? obj()->localPosition : obj()->position();
        delta_ = to_ - from_;
    }
    void Apply(float e) {
        Vec3 p = from_ + delta_ * e;  // Lerp, its difference taken once
        if (jumps_ > 0) {
            // Each hop is a parabola over an equal share of the (eased) time.
            float k = e * static_cast<float>(jumps_);
            // f is the place within the current hop, and 4f(1 - f) peaks at 1 halfway: with two
            // jumps, e = 0.25 gives k = 0.5 and lifts p by the full jumpPower_.
            float f = k - std::floor(k);
            // An ease that overshoots would begin another hop: e = 1.1 with two jumps gives f =
            // 0.2.
            if (e >= 1) f = 0;
            p.y += jumpPower_ * 4 * f * (1 - f);
        }
        if (local_)
            obj()->localPosition = p;
        else
            obj()->SetPosition(p);
    }

private:
    Vec3 from_{}, to_, delta_{};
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
    void Begin() {
        from_ = obj()->localPosition;
        delta_ = to_ - from_;
    }
    void Apply(float e) { obj()->localPosition = from_ + delta_ * e; }

private:
    Vec3 from_{}, to_, delta_{};
};

// Writes only y, so other code can change x and z while it runs.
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

// Turns by a difference fixed in Begin and folds the angles again only at the end, so the path may
// pass 360: Fast from 350 to 10 runs up to 370 and lands on 10.
class RotateTween final : public TargetTween {
public:
    RotateTween(GameObject* t, Vec3 to, float d, RotateMode m, bool local)
        : TargetTween(t, d), to_(to), mode_(m), local_(local) {}

    void GotoTime(double elapsed) override { GotoAs(*this, elapsed); }
    // Called by GotoAs.
    void Begin() {
        Vec3 cur = obj()->localEulerAngles;
        // Only z is taken in world space; Apply writes x and y back as local angles to match.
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
    void Begin() {
        from_ = obj()->localScale;
        delta_ = to_ - from_;
    }
    void Apply(float e) {
        // Leaves y and z alone, so the 1s that ScaleX passes for them never reach the object.
        if (xOnly_)
            obj()->localScale.x = from_.x + delta_.x * e;
        else
            obj()->localScale = from_ + delta_ * e;
    }

private:
    Vec3 to_, from_{}, delta_{};
    bool xOnly_;
};

// Feeds an interpolated number to a setter, which must not be empty because it is called
// unchecked.
class ValueTween final : public Tween {
public:
    ValueTween(float from, float to, float d, std::function<void(float)> setter, GameObject* t,
               std::function<float()> reader = nullptr)
        : from_(from), to_(to), setter_(std::move(setter)), reader_(std::move(reader)) {
        duration_ = d;
        Retime();
        // The target only ties the tween's life to an object; false says that steps do not write
        // through it.
        if (t) SetTarget(t, false);
    }

    void GotoTime(double elapsed) override { GotoAs(*this, elapsed); }
    // Called by GotoAs.
    void Begin() {
        // A reader replaces the start given at construction with the value in force when playing
        // begins.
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
    // Held as the base type from the start: no second pointer made and dropped to hand it on.
    TweenPtr t = std::allocate_shared<T>(PoolAllocator<T>(), std::forward<A>(a)...);
    // Add stores a shared pointer inside the tween, so it plays on even if the caller drops the
    // result.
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
// g must not be null, since its object becomes the target. The 0 start is replaced by the reader
// in Begin, and both closures check the handle before touching the graphic.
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
    // Replaces the OutQuad default. SetEase calls shared_from_this, so a shared pointer must
    // already own the sequence.
    s->SetEase(Ease::Linear);
    Engine::Current().tweens().Add(s);
    return s;
}
// Matching tweens end without their end values or OnComplete, and leave the manager's list at a
// later sweep.
void Kill(GameObject* t) {
    Engine::Current().tweens().KillTarget(t);
}
}  // namespace Tweens

}  // namespace nebrix::platform
