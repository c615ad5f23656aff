#pragma once

// Presentation effects of the function cards: explosions, the black hole and the wild mark.

#include "foundation/Singleton.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Template.h"

namespace nebrix {

class FxController : public Singleton<FxController> {
    NEBRIX_CLASS(FxController)
public:
    platform::TemplatePtr rocketExplosionPrefab;
    platform::Ref<platform::GameObject> nebrixHole;
    platform::Ref<platform::GameObject> wildFx;

    void Describe(platform::Describer& d) override;

    void CreateRocketExplosion(platform::Vec3 position);
    void ActiveNebrixHole();
    void HiddenNebrixHole();
    void ShowWildFx();
    void HiddenWildFx();
};

}  // namespace nebrix
