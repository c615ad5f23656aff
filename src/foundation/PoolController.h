#pragma once

// The scene's object pool. Templates are keyed by identity; released objects wait hidden under
// the pool's object at (100, 100, 100) and the copy made last is reused first. Destroyed entries
// are dropped lazily at the next scan, so never keep a reference to a released object.

#include "foundation/Singleton.h"
#include "platform/Math.h"
#include "platform/Template.h"

#include <cstdint>
#include <map>
#include <vector>

namespace nebrix {

class PoolController : public Singleton<PoolController> {
    NEBRIX_CLASS(PoolController)
public:
    using Key = uint64_t;

    std::vector<Key> _PooledKeyList;
    std::map<Key, std::vector<platform::Ref<platform::GameObject>>> _PooledGoDic;

    // A shown object made from `tpl`; nullptr when `tpl` is empty.
    platform::GameObject* GetGameObject(const platform::TemplatePtr& tpl, platform::Vec3 position,
                                        platform::Vec3 rotation, bool forceInstantiate = false);
    void ReleaseGameObject(platform::GameObject* obj, bool destroy = false);
    int GetActivePooledObjectCount() const;

    void Describe(platform::Describer& d) override;
};

}  // namespace nebrix
