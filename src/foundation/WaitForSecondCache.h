#pragma once

// Shared wait descriptors, one per exact duration, for routines that wait the same time over and
// over:  co_await platform::Wait(WaitForSecondCache::GetWFSCache(0.1f)->seconds);
// Entries are never removed, so a returned pointer stays valid for the whole run.

#include <cmath>
#include <map>
#include <memory>

namespace nebrix {

struct WaitForSeconds {
    float seconds = 0;
};

class WaitForSecondCache {
public:
    // Exact comparison, with every NaN one key so the map keeps a strict order.
    struct ExactLess {
        bool operator()(float a, float b) const {
            if (std::isnan(a)) return false;
            if (std::isnan(b)) return true;
            return a < b;
        }
    };
    using Map = std::map<float, std::unique_ptr<WaitForSeconds>, ExactLess>;

    static const WaitForSeconds* GetWFSCache(float key);

    static inline Map dictionaryWPS;
};

}  // namespace nebrix
