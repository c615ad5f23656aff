#pragma once

// Per-scene singleton components. Instance finds the registered component, else the first live
// one on a shown object, else makes an empty object named after the class and attaches one (whose
// creation step registers it). The creation step (Awake) registers the first copy and destroys
// the object of any later one at the end of the frame. Subclasses that override Awake call
// Singleton<T>::Awake() first and stop when IsDuplicate() says so.

#include "platform/Engine.h"

namespace nebrix {

template <class T>
class Singleton : public platform::Component {
public:
    // The table asks for its controllers many times a click: the live one is found inline.
    static T* Instance() {
        if (T* live = Slot().get()) return live;
        return FindOrMake();
    }

    static bool HasInstance() { return static_cast<bool>(Slot()); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        T* live = Slot().get();
        if (live && live != self) {
            duplicate_ = true;
            platform::Destroy(gameObject());
            return;
        }
        Slot() = self;
    }

    void OnDestroy() override {
        if (Slot().get() == static_cast<T*>(this)) Slot() = nullptr;
    }

    bool IsDuplicate() const { return duplicate_; }

protected:
    // Persistent singletons call this right after the base creation step.
    void KeepAcrossScenes() { platform::DontDestroyOnLoad(gameObject()); }

private:
    static T* FindOrMake() {
        if (T* found = platform::FindObjectOfType<T>()) {
            Slot() = found;
            return found;
        }
        platform::GameObject* obj = platform::CreateObject(std::string(T::kClassName));
        T* made = obj->template AddComponent<T>();
        if (!Slot()) Slot() = made;
        return Slot().get();
    }
    static platform::Ref<T>& Slot() {
        static platform::Ref<T> slot;
        return slot;
    }
    bool duplicate_ = false;
};

}  // namespace nebrix
