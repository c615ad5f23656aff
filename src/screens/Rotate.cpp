#include "screens/Rotate.h"

#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <cmath>

namespace nebrix {

void Rotate::Start() {
    angle = gameObject()->localEulerAngles;
}

void Rotate::Update() {
    // Kept within a turn so a Home left open for days loses no precision.
    angle.y = std::fmod(angle.y + kDegreesPerSecond * platform::Time::deltaTime, 360.f);
    gameObject()->localEulerAngles = angle;
}

void Rotate::Describe(platform::Describer& d) {
    d.Value("angle", nlohmann::json::array({angle.x, angle.y, angle.z}));
}

}  // namespace nebrix
