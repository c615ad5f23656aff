#include "platform/Handle.h"

namespace nebrix::platform {

HandleId HandleTable::Acquire(void* owner) {
    auto& s = Slots();
    auto& f = FreeList();
    if (s.empty()) s.emplace_back();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.emplace_back();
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
