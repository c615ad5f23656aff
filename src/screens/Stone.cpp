/*
 * Adds the step to y alone and writes the position back, so x and z are kept and a negative speed
 * lowers the object.
 */
#include "screens/Stone.h"

#include "platform/Describer.h"
#include "platform/GameObject.h"

namespace nebrix {

void Stone::Update() {
    platform::GameObject* go = gameObject();
    platform::Vec3 p = go->position();
    p.y += speed;
    go->SetPosition(p);
}

void Stone::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, speed);
}

}  // namespace nebrix
