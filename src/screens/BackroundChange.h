#pragma once

// A fresh backdrop for every level after the first: on creation, from level 2 on, the background
// takes a uniformly random entry of the list; level 1 (or no player record) keeps the authored one.

#include "platform/Component.h"
#include "platform/Image.h"

#include <string>
#include <vector>

namespace nebrix {

class BackroundChange : public platform::Component {
    NEBRIX_CLASS(BackroundChange)
public:
    std::vector<std::string> listbackgroundMaterial;  // sprite names
    platform::Ref<platform::Image> background;

    void Awake() override;
    void Describe(platform::Describer& d) override;
};

}  // namespace nebrix
