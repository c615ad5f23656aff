#pragma once

// How the social views listen: only while shown, with a weak handle so a call never reaches a
// destroyed view.

#include "foundation/EventManager.h"
#include "platform/GameObject.h"

#include <string_view>

namespace nebrix::socialview {

template <class T>
void Listen(T* view, GameEvent event, std::string_view op, void (T::*fn)()) {
    platform::Ref<T> self(view);
    EventManager::AddListener(event, Listener{view, op, [self, fn] {
                                                  if (self) (self.get()->*fn)();
                                              }});
}

inline void Unlisten(const void* view, GameEvent event, std::string_view op) {
    EventManager::RemoveListener(event, Listener{view, op, {}});
}

inline void SetShown(const platform::Ref<platform::GameObject>& obj, bool shown) {
    if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

inline constexpr std::string_view kRefresh = "Refresh";

}  // namespace nebrix::socialview
