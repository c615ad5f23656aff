// ListLayout: lays out its shown children in order, top to bottom (or left to right), with a
// spacing, and scrolls by `scroll` canvas units. Children keep their own size.
#pragma once

#include "platform/Component.h"

namespace nebrix::platform {

class ListLayout : public Component {
    NEBRIX_CLASS(ListLayout)
public:
    bool vertical = true;
    float spacing = 10;
    float padding = 0;
    float scroll = 0;
    void Update() override { Layout(); }
    void Layout();
    float ContentLength() const;
    void ScrollBy(float delta);
};

}  // namespace nebrix::platform
