// GameObject: a node of a scene: name, shown flag, parent and ordered children, a transform and its
// components. Objects are made by Engine::CreateObject (or a Template) and owned by the engine;
// hold them by Ref<GameObject> across frames. Destroy() takes effect at the end of the frame.
//
// Transform: local position (x, y, z), local Euler angles in degrees, local scale. World values
// compose 2D: rotation about z turns, a tilt about x or y shrinks the other axis by its cosine.
// `size` is the rectangle (canvas units) an Image or Text is drawn in and clicks are tested on.
#pragma once

#include "platform/BlockPool.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace nebrix::platform {

class Component;
class Engine;

class GameObject {
public:
    // Most objects have one component and few children: their lists take recycled blocks.
    using ChildList = std::vector<GameObject*, PoolAllocator<GameObject*>>;
    using ComponentList =
        std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

    // Names are mostly literals: made in place rather than moved through temporaries.
    explicit GameObject(std::string_view objectName);
    explicit GameObject(std::string&& objectName);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept {
        BlockPool::Free(block, bytes);
    }

    std::string name;
    HandleId Handle() const { return handle_; }

    // Shown state.
    bool activeSelf() const { return activeSelf_; }
    // Kept with every change of a shown state or a parent, so the many asks while a subtree is
    // made cost one read instead of a walk up the parents.
    bool activeInHierarchy() const {
        assert(activeInTree_ == WalkActive());
        return activeInTree_;
    }
    void SetActive(bool value);

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const ChildList& children() const { return children_; }
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    GameObject* Find(std::string_view childName) const;  // direct child by name
    bool IsChildOf(const GameObject* ancestor) const;

    // Transform.
    Vec3 localPosition{};
    Vec3 localEulerAngles{};
    Vec3 localScale{1, 1, 1};
    Vec2 size{};

    Affine2 LocalMatrix() const;
    Affine2 WorldMatrix() const;
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float WorldAngleZ() const;
    void SetWorldAngleZ(float degrees);

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (T* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const ComponentList& components() const { return components_; }

    bool persistent = false;
    bool isDestroying() const { return destroying_; }

private:
    friend class Engine;
    // A final class is found by its exact type: a dynamic_cast that fails walks the whole class
    // tree of the component it is given, and a table looks up thousands of card parts a game.
    // (C stays a parameter so the body is checked only where Component is complete.)
    template <class T, class C = Component>
    static T* As(C* c) {
        if constexpr (std::is_final_v<T>)
            return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    void Attach(std::unique_ptr<Component> c);
    // Lists start at a few places, in one recycled block, instead of regrowing from one.
    void AddChild(GameObject* child) {
        if (children_.capacity() == 0) children_.reserve(4);
        children_.push_back(child);
    }
    void Activate();
    void Deactivate();
    bool WalkActive() const;
    // After this object's own state or parent changed; stops where a kept state stays the same.
    void RefreshActive();

    HandleId handle_{};
    bool activeSelf_ = true;
    bool activeInTree_ = true;
    bool destroying_ = false;
    GameObject* parent_ = nullptr;
    ChildList children_;
    ComponentList components_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
        if (includeInactive || ch->activeSelf())
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    for (auto& c : components_)
        if (T* t = As<T>(c.get())) out.push_back(t);
    for (auto* ch : children_)
        if (includeInactive || ch->activeSelf())
            ch->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace nebrix::platform
