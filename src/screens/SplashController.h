#pragma once

// The loading screen: loads "Home" in the background and shows how far it got on processImg.

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Routine.h"

namespace nebrix {

class SplashController : public platform::Component {
    NEBRIX_CLASS(SplashController)
public:
    platform::Ref<platform::Image> processImg;

    void Start() override;
    void Describe(platform::Describer& d) override;

    // Starts the background load of "Home"; the engine switches to it once it is ready.
    void LoadScene();

    // The bar's fill for a load progress (0 to 0.9 while loading).
    static float FillFor(float progress);

private:
    platform::Routine IELoadScene();
};

}  // namespace nebrix
