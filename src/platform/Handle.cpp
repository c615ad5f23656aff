#include "platform/Handle.h"

namespace nebrix::platform {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}

std::vector<uint32_t>& HandleTable::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

HandleId HandleTable::Acquire(void* owner) {
    auto& s = Slots();
    auto& f = FreeList();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    s[index].owner = owner;
    return {index, s[index].generation};
}

void HandleTable::Release(HandleId id) {
    auto& s = Slots();
    if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    s[id.index].owner = nullptr;
    ++s[id.index].generation;
    FreeList().push_back(id.index);
}

}  // namespace nebrix::platform
