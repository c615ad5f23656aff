#pragma once

// Keeps an object hidden until the player reaches `levelUnlock`. It only ever hides, once, when
// the object starts; reaching the level shows it from the next scene load on.

#include "platform/Component.h"

#include <cstdint>

namespace nebrix {

class UnlockFeaure : public platform::Component {
    NEBRIX_CLASS(UnlockFeaure)
public:
    int32_t levelUnlock = 1;

    void Start() override;
    void Describe(platform::Describer& d) override;
};

}  // namespace nebrix
