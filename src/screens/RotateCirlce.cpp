#include "screens/RotateCirlce.h"

#include "screens/TwinkleStar.h"

#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace nebrix {

namespace {

// The farthest corner of anything drawn under `o`, in `o`'s own units, from its pivot.
float Reach(const platform::GameObject* o, const platform::Affine2& toPivot) {
    float far = 0;
    const float hx = o->size.x / 2, hy = o->size.y / 2;
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f}) {
            platform::Vec2 p = toPivot.Apply(sx * hx, sy * hy);
            far = std::max(far, std::hypot(p.x, p.y));
        }
    for (const platform::GameObject* c : o->children())
        far = std::max(far, Reach(c, toPivot * c->LocalMatrix()));
    return far;
}

}  // namespace

void RotateCirlce::Start() {
    // Measured once, from the layout the scene built; the world scale turns it into canvas units.
    platform::Affine2 world = gameObject()->WorldMatrix();
    float scale = std::max(std::hypot(world.a, world.b), std::hypot(world.c, world.d));
    reach_ = Reach(gameObject(), platform::Affine2{}) * scale;
}

double RotateCirlce::NextDrawChange() const {
    constexpr double kGrid = TwinkleStar::kStep;
    if (speed == 0) return Component::NextDrawChange();
    constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
    float unitsPerSecond = std::fabs(speed) * kDegToRad * reach_;
    // Nothing measured yet (or a point): every frame, to be safe.
    if (unitsPerSecond <= 1e-3f) return 0;
    // A fast turn draws every frame; a slow one on the shared grid of the slow decorations,
    // moving its rim a canvas unit or two a step.
    double step = 1.0 / unitsPerSecond;
    if (step < platform::Time::kFrameStep * 1.5) return 0;
    return platform::Time::UntilNextMultiple(std::max(1.0, std::floor(step / kGrid)) * kGrid);
}

void RotateCirlce::Update() {
    float& z = gameObject()->localEulerAngles.z;
    z = std::fmod(z + speed * platform::Time::deltaTime, 360.f);
}

void RotateCirlce::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, speed);
    d.Value("z", gameObject()->localEulerAngles.z);
}

}  // namespace nebrix
