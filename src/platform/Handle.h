// Weak handles. Every GameObject and Component owns a slot in one process-wide table; a Ref holds
// the slot index and its generation. Once the owner is destroyed the generation moves on and every
// Ref to it tests false, the way a destroyed object compares to "none" in the game's design.
// Frame thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace nebrix::platform {

struct HandleId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    friend bool operator==(HandleId, HandleId) = default;
};

struct HandleSlot {
    void* owner = nullptr;
    uint32_t generation = 1;
};

class HandleTable {
    using Slot = HandleSlot;

public:
    // Every object and component of a scene takes one and gives it back: the common case stays
    // inline and the growth of the lists lives out of line.
    static HandleId Acquire(void* owner) {
        if (free_.empty()) return AcquireNew(owner);
        const uint32_t index = free_.back();
        free_.pop_back();
        Slot& slot = slots_[index];
        slot.owner = owner;
        return {index, slot.generation};
    }
    static void Release(HandleId id) {
        if (id.index == 0 || id.index >= slots_.size()) return;
        Slot& slot = slots_[id.index];
        if (slot.generation != id.generation) return;
        slot.owner = nullptr;
        ++slot.generation;
        if (free_.size() == free_.capacity()) return ReleaseGrowing(id.index);
        free_.push_back(id.index);
    }
    static void* Resolve(HandleId id) {
        auto& s = Slots();
        if (id.index == 0 || id.index >= s.size()) return nullptr;
        const Slot& slot = s[id.index];
        return slot.generation == id.generation ? slot.owner : nullptr;
    }

private:
    static HandleId AcquireNew(void* owner);
    static void ReleaseGrowing(uint32_t index);
    // Constant-initialised, so resolving a handle costs no guard check.
    static inline std::vector<Slot> slots_;  // slot 0 is added on first use, never handed out
    static inline std::vector<uint32_t> free_;
    static std::vector<Slot>& Slots() { return slots_; }
};

// T is GameObject or a Component type. A Ref never owns; it is cheap to copy.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? p->Handle() : HandleId{}) {}
    template <class U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return static_cast<T*>(HandleTable::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    HandleId id() const { return id_; }

private:
    HandleId id_{};
};

}  // namespace nebrix::platform
