#pragma once

// Keeps a left-to-right ListLayout centred on its own position: before the layout runs it sets
// the row's width to what its shown children need, shrinking the row past maxWidth. Add it before
// the ListLayout on the same object so it runs first each frame.

#include "platform/Component.h"

namespace nebrix {

class CenteredRow : public platform::Component {
    NEBRIX_CLASS(CenteredRow)
public:
    float maxWidth = 1800;

    void Update() override;
};

}  // namespace nebrix
