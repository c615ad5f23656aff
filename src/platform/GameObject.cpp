/*
 * Keeps a tree of scene objects: who is whose parent, which objects are shown, and where they lie
 * in the world. Each object has its own flag, activeSelf_, and a cached activeInTree_ that also
 * counts its ancestors; RefreshActive must follow any change of flag or parent. Activate and
 * Deactivate then pass the change to the components through the engine. An object without a parent
 * belongs in the engine's root list, the others in their parent's children_. World transforms are
 * not stored but computed up the parent chain on each call.
 */
#include "platform/GameObject.h"

#include "platform/Component.h"
#include "platform/Engine.h"

#include <algorithm>
#include <cassert>

namespace nebrix::platform {

GameObject::GameObject(std::string_view objectName)
    : name(objectName), handle_(HandleTable::Acquire(this)) {}

GameObject::GameObject(std::string&& objectName)
    : name(std::move(objectName)), handle_(HandleTable::Acquire(this)) {}

// The handle is released first; the components are destroyed after this body, so it no longer
// stands for the object when their destructors run. Children are held by plain pointers and are
// not deleted here.
GameObject::~GameObject() {
    HandleTable::Release(handle_);
}

// Answers from the activeSelf_ flags alone, without relying on the cached activeInTree_.
bool GameObject::WalkActive() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// Needs the parent's cached value to be right already, hence top-down. If the value here does not
// change, nothing below can change either, so the walk stops.
void GameObject::RefreshActive() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInTree_);
    if (now == activeInTree_) return;
    activeInTree_ = now;
    for (GameObject* c : children_) c->RefreshActive();
}

// Under a hidden parent only the flag changes and no hooks run; they follow when the parent is
// shown.
void GameObject::SetActive(bool value) {
    if (value == activeSelf_) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    if (!value) {
        // The hooks still see the subtree shown, as they always have.
        if (parentActive) Deactivate();
        activeSelf_ = false;
        RefreshActive();
    } else {
        // The flag and the cache are set before the hooks run, so the hooks find the subtree
        // already shown.
        activeSelf_ = true;
        RefreshActive();
        if (parentActive) Activate();
    }
}

// Wakes components before children and skips children hidden by their own flag. The loops use an
// index and read the size each turn, so a hook may append to either list during the walk.
void GameObject::Activate() {
    Engine& e = Engine::Current();
    for (size_t i = 0; i < components_.size(); ++i) e.WakeOrQueue(components_[i].get());
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->Activate();
}

// A child hidden by its own flag is skipped with its subtree, as its components were not active
// through this object.
void GameObject::Deactivate() {
    Engine& e = Engine::Current();
    for (size_t i = 0; i < components_.size(); ++i) e.Disable(components_[i].get());
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->Deactivate();
}

// Takes ownership of the component, which must not be null. owner_ is set before OnAttached, so
// the engine can already reach the object through it.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    if (components_.capacity() == 0) components_.reserve(4);
    components_.push_back(std::move(c));
    Engine::Current().OnAttached(raw);
}

// Moves the object between child or root lists, then optionally recomputes its local transform so
// that it stays put in the world. newParent must not lie below this object, or climbs up the
// parent chain would never end.
void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    assert(!newParent || !newParent->IsChildOf(this));
    bool wasActive = activeInHierarchy();
    // The world place is read only when it is to be kept: it walks the whole parent chain.
    Affine2 world{};
    float worldAngle = 0;
    if (worldPositionStays) {
        // Read before the parent changes, because both climb the current chain.
        world = WorldMatrix();
        worldAngle = WorldAngleZ();
    }
    Engine& e = Engine::Current();
    if (parent_)
        std::erase(parent_->children_, this);
    else
        e.RemoveRoot(this);
    parent_ = newParent;
    if (parent_)
        parent_->AddChild(this);
    else
        e.AddRoot(this);
    RefreshActive();
    if (worldPositionStays) {
        // The parent's matrix walks its whole chain: made once for the place and the scale.
        const Affine2 pw = parent_ ? parent_->WorldMatrix() : Affine2{};
        Affine2 pinv = parent_ ? pw.Inverse() : Affine2{};
        Vec2 p = pinv.Apply(world.tx, world.ty);
        localPosition.x = p.x;
        localPosition.y = p.y;
        // Angles add up along the chain: a world angle of 90 under a parent at 30 becomes 60.
        localEulerAngles.z = worldAngle - (parent_ ? parent_->WorldAngleZ() : 0.f);
        if (parent_) {
            float psx = pw.ScaleX(), psy = pw.ScaleY();
            // Divides out the tilt because LocalMatrix multiplies it back in. World scale 2 under
            // parent scale 4 with a 60 degree tilt about y gives 2 / 4 / 0.5 = 1. A parent scale
            // near zero leaves the local scale as it was.
            if (psx > 1e-6f)
                localScale.x = world.ScaleX() / psx /
                               std::max(1e-6f, std::fabs(CosRad(localEulerAngles.y * kDegToRad)));
            if (psy > 1e-6f)
                localScale.y = world.ScaleY() / psy /
                               std::max(1e-6f, std::fabs(CosRad(localEulerAngles.x * kDegToRad)));
        }
    }
    // Hooks run only if the move changed whether the object is shown; going from one shown parent
    // to another runs none.
    bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive)
        Deactivate();
    else if (!wasActive && nowActive)
        Activate();
}

// Answers -1 for an object without a parent that is not among the engine's roots.
int GameObject::GetSiblingIndex() const {
    auto index = [this](const auto& list) {
        auto it = std::find(list.begin(), list.end(), this);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    };
    return parent_ ? index(parent_->children_) : index(Engine::Current().Roots());
}

// The index counts places after the object has been taken out: in A, B, C, moving A to 1 gives B,
// A, C. Values out of range go to the nearest end, and a root is left where it is.
void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void GameObject::SetAsLastSibling() {
    if (!parent_) {
        // A root moves to the end of the roots: drawn last, over every other root.
        Engine& engine = Engine::Current();
        engine.RemoveRoot(this);
        engine.AddRoot(this);
        return;
    }
    SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Looks at direct children only; of several with the same name, the first wins.
GameObject* GameObject::Find(std::string_view childName) const {
    for (GameObject* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

// True at any depth, but not for the object itself, and false for null.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

Affine2 GameObject::LocalMatrix() const {
    // A tilt about x or y is drawn as the cosine scale of the other axis.
    float sx = localScale.x * CosRad(localEulerAngles.y * kDegToRad);
    float sy = localScale.y * CosRad(localEulerAngles.x * kDegToRad);
    return Affine2::Make(localPosition, localEulerAngles.z, sx, sy);
}

// Each parent's matrix goes on the left, so the object's own transform applies first and the
// root's last.
Affine2 GameObject::WorldMatrix() const {
    Affine2 m = LocalMatrix();
    for (const GameObject* o = parent_; o; o = o->parent_) m = o->LocalMatrix() * m;
    return m;
}

// Depth is a plain sum of the local z values, untouched by scale or rotation; SetPosition
// subtracts the same sum.
Vec3 GameObject::position() const {
    Affine2 pm = parent_ ? parent_->WorldMatrix() : Affine2{};
    Vec2 p = pm.Apply(localPosition.x, localPosition.y);
    float z = localPosition.z;
    for (const GameObject* o = parent_; o; o = o->parent_) z += o->localPosition.z;
    return {p.x, p.y, z};
}

void GameObject::SetPosition(Vec3 world) {
    Affine2 pinv = parent_ ? parent_->WorldMatrix().Inverse() : Affine2{};
    Vec2 p = pinv.Apply(world.x, world.y);
    float z = world.z;
    for (const GameObject* o = parent_; o; o = o->parent_) z -= o->localPosition.z;
    localPosition = {p.x, p.y, z};
}

// The sum is not wrapped: 200 under a parent at 200 gives 400.
float GameObject::WorldAngleZ() const {
    float a = localEulerAngles.z;
    for (const GameObject* o = parent_; o; o = o->parent_) a += o->localEulerAngles.z;
    return a;
}

void GameObject::SetWorldAngleZ(float degrees) {
    localEulerAngles.z = degrees - (parent_ ? parent_->WorldAngleZ() : 0.f);
}

}  // namespace nebrix::platform
