/*
 * Creates each wait descriptor on first request and hands out the same pointer afterwards.
 */
#include "foundation/WaitForSecondCache.h"

namespace nebrix {

const WaitForSeconds* WaitForSecondCache::GetWFSCache(float key) {
    auto& slot = dictionaryWPS[key];
    if (!slot) slot = std::make_unique<WaitForSeconds>(WaitForSeconds{key});
    return slot.get();
}

}  // namespace nebrix
