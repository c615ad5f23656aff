/*
 * Grows the handle table's lists when they run out of room, filling slot 0 first so index 0 names
 * no owner.
 */
#include "platform/Handle.h"

namespace nebrix::platform {

HandleId HandleTable::AcquireNew(void* owner) {
    if (slots_.empty()) slots_.emplace_back();
    const auto index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({owner, 1});
    return {index, 1};
}

void HandleTable::ReleaseGrowing(uint32_t index) {
    free_.push_back(index);
}

}  // namespace nebrix::platform
