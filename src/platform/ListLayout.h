// ListLayout: lays out its shown children in order, top to bottom (or left to right), with a
// spacing, and scrolls by `scroll` canvas units. Children keep their own size. A list whose
// content is longer than itself scrolls; its own rectangle along that axis is the view, and what
// lies outside takes no press (Engine::ClickableAt).
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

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
    // The content is longer than the list: it scrolls.
    bool Scrolls() const;
    // A point of the canvas lies within the view along the list's axis.
    bool InView(Vec2 canvasPoint) const;
    // Scrolls as little as it takes to show the child that holds `descendant` whole.
    void ScrollIntoView(const GameObject* descendant);
};

}  // namespace nebrix::platform
