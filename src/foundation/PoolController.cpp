/*
 * Hands out shown objects per template and takes them back hidden. GetGameObject lists each object
 * it makes under the template's key, and a release leaves that entry where it is. An object counts
 * as free when its own active flag is off, so code that merely hides a pooled object also offers
 * it for reuse.
 */
#include "foundation/PoolController.h"

#include "platform/Describer.h"

#include <algorithm>

namespace nebrix {

using platform::GameObject;
using platform::Ref;
using platform::Vec3;

namespace {

void PlaceWorld(GameObject* obj, Vec3 position, Vec3 rotation) {
    obj->SetPosition(position);
    obj->localEulerAngles.x = rotation.x;
    obj->localEulerAngles.y = rotation.y;
    obj->SetWorldAngleZ(rotation.z);
}

}  // namespace

GameObject* PoolController::GetGameObject(const platform::TemplatePtr& tpl, Vec3 position,
                                          Vec3 rotation, bool forceInstantiate) {
    if (!tpl) return nullptr;
    Key key = tpl->id();
    // One look-up of the list a call: every gold amount of a table comes through here.
    auto entry = _PooledGoDic.find(key);
    if (entry == _PooledGoDic.end()) {
        if (std::find(_PooledKeyList.begin(), _PooledKeyList.end(), key) == _PooledKeyList.end())
            _PooledKeyList.push_back(key);
        entry = _PooledGoDic.emplace(key, std::vector<Ref<GameObject>>{}).first;
    }
    auto& list = entry->second;
    if (!forceInstantiate) {
        // Walks from the back so that an erase leaves the indexes still to be visited unchanged:
        // with three entries and the last one dead, entries 0 and 1 stay put and the scan goes on
        // at 1.
        for (size_t i = list.size(); i-- > 0;) {
            GameObject* obj = list[i].get();
            if (!obj) {
                list.erase(list.begin() + static_cast<long>(i));
                continue;
            }
            if (!obj->activeSelf()) {
                // Placed while still hidden, so code that runs on enabling already sees the new
                // position.
                PlaceWorld(obj, position, rotation);
                obj->SetActive(true);
                return obj;
            }
        }
    }
    GameObject* made = platform::Instantiate(*tpl, position, rotation, gameObject());
    if (!made) return nullptr;
    // Instantiate only places it if the builder honoured the parent; make sure it is ours.
    if (made->parent() != gameObject()) {
        made->SetParent(gameObject(), true);
        PlaceWorld(made, position, rotation);
    }
    list.push_back(Ref<GameObject>(made));
    return made;
}

void PoolController::ReleaseGameObject(GameObject* obj, bool destroy) {
    if (!obj) return;
    if (destroy) {
        platform::Destroy(obj);
        return;
    }
    obj->SetParent(gameObject(), true);
    obj->SetPosition({100, 100, 100});
    obj->SetActive(false);
}

int PoolController::GetActivePooledObjectCount() const {
    int count = 0;
    for (Key key : _PooledKeyList) {
        auto it = _PooledGoDic.find(key);
        if (it == _PooledGoDic.end()) continue;
        // Counts by activeInHierarchy, while reuse tests activeSelf: an object switched on under a
        // hidden parent is neither counted here nor free.
        for (const auto& ref : it->second)
            if (GameObject* obj = ref.get(); obj && obj->activeInHierarchy()) ++count;
    }
    return count;
}

void PoolController::Describe(platform::Describer& d) {
    d.Value("activePooledObjects", GetActivePooledObjectCount());
}

}  // namespace nebrix
