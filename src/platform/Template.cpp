/*
 * Gives each template its id and runs its builder to make copies, with a build scope held until
 * Instantiate returns so that the root is placed before the copy wakes.
 */
#include "platform/Template.h"

#include "platform/Engine.h"

#include <atomic>

namespace nebrix::platform {

std::shared_ptr<Template> Template::Make(std::string name, Builder build) {
    static std::atomic<uint64_t> next{1};
    return std::shared_ptr<Template>(new Template(std::move(name), std::move(build), next++));
}

GameObject* Instantiate(const Template& tpl, GameObject* parent) {
    Engine::BuildScope scope;
    return tpl.Build(parent);
}

GameObject* Instantiate(const Template& tpl, Vec3 worldPosition, Vec3 worldEuler,
                        GameObject* parent) {
    Engine::BuildScope scope;
    GameObject* obj = tpl.Build(parent);
    if (obj) {
        obj->SetPosition(worldPosition);
        // Only z is converted from world space; x and y go in as local angles.
        obj->localEulerAngles.x = worldEuler.x;
        obj->localEulerAngles.y = worldEuler.y;
        obj->SetWorldAngleZ(worldEuler.z);
    }
    return obj;
}

}  // namespace nebrix::platform
