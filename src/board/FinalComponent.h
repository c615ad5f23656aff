#pragma once

// Components of a final class found by their exact type. A table makes and looks up thousands
// of card parts a game, and a dynamic_cast that fails walks the whole class tree of the
// component it passes; for a final class the exact type gives the same answer.

#include "platform/Component.h"
#include "platform/GameObject.h"

#include <type_traits>
#include <typeinfo>
#include <vector>

namespace nebrix {

template <class T>
T* FinalComponent(const platform::GameObject& go) {
    static_assert(std::is_final_v<T>, "a class with subclasses needs GetComponent");
    for (const auto& c : go.components())
        if (c && typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
    return nullptr;
}

// As GetComponentsInChildren with every child, shown or hidden: this object first, then each
// child's subtree in order.
template <class T>
void FinalComponentsInTree(const platform::GameObject& go, std::vector<T*>& out) {
    static_assert(std::is_final_v<T>, "a class with subclasses needs GetComponentsInChildren");
    for (const auto& c : go.components())
        if (c && typeid(*c) == typeid(T)) out.push_back(static_cast<T*>(c.get()));
    for (const platform::GameObject* ch : go.children()) FinalComponentsInTree(*ch, out);
}

}  // namespace nebrix
