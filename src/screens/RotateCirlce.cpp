#include "screens/RotateCirlce.h"

#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <cmath>

namespace nebrix {

void RotateCirlce::Update() {
    float& z = gameObject()->localEulerAngles.z;
    z = std::fmod(z + speed * platform::Time::deltaTime, 360.f);
}

void RotateCirlce::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, speed);
    d.Value("z", gameObject()->localEulerAngles.z);
}

}  // namespace nebrix
