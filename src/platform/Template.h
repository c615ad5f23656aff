// Template ("prefab"): a named builder with a unique identity. Instantiate runs the builder inside
// a build scope, places the new root, and then the whole copy wakes at once. The object pool keys
// on id().
#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace nebrix::platform {

class GameObject;

class Template {
public:
    // The builder makes the copy's root under `parent` (nullptr: a scene root) and returns it.
    using Builder = std::function<GameObject*(GameObject* parent)>;

    static std::shared_ptr<Template> Make(std::string name, Builder build);

    uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    GameObject* Build(GameObject* parent) const { return build_(parent); }

private:
    Template(std::string name, Builder build, uint64_t id)
        : name_(std::move(name)), build_(std::move(build)), id_(id) {}
    std::string name_;
    Builder build_;
    uint64_t id_;
};

using TemplatePtr = std::shared_ptr<Template>;

// A copy under `parent` keeping the builder's local placement.
GameObject* Instantiate(const Template& tpl, GameObject* parent = nullptr);
// A copy at a world position and angle about z.
GameObject* Instantiate(const Template& tpl, Vec3 worldPosition, Vec3 worldEuler,
                        GameObject* parent = nullptr);

}  // namespace nebrix::platform
