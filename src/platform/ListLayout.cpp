/*
 * Places a list's active children one after another along one axis and turns scroll into an offset
 * of their positions. Coordinates are local with the list's centre at 0, so its edges lie at plus
 * and minus half its size. ScrollBy changes only the scroll value and positions follow at the next
 * Layout, so ScrollIntoView runs Layout before measuring and again after scrolling.
 */
#include "platform/ListLayout.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

namespace nebrix::platform {

float ListLayout::ContentLength() const {
    float len = padding * 2;
    bool first = true;
    for (GameObject* ch : gameObject()->children()) {
        if (!ch->activeSelf()) continue;
        // Heights 40 and 60 with spacing 10 and padding 5 give 5 + 40 + 10 + 60 + 5 = 120.
        len += (vertical ? ch->size.y : ch->size.x) + (first ? 0 : spacing);
        first = false;
    }
    return len;
}

void ListLayout::ScrollBy(float delta) {
    float view = vertical ? gameObject()->size.y : gameObject()->size.x;
    // Content shorter than the view gives 0, which pins scroll at the start.
    float maxScroll = std::max(0.f, ContentLength() - view);
    scroll = std::clamp(scroll + delta, 0.f, maxScroll);
}

bool ListLayout::Scrolls() const {
    const GameObject* self = gameObject();
    return ContentLength() > (vertical ? self->size.y : self->size.x) + 0.5f;
}

bool ListLayout::InView(Vec2 canvasPoint) const {
    const GameObject* self = gameObject();
    Vec2 p = self->WorldMatrix().Inverse().Apply(canvasPoint.x, canvasPoint.y);
    return vertical ? std::fabs(p.y) <= self->size.y / 2 : std::fabs(p.x) <= self->size.x / 2;
}

void ListLayout::ScrollIntoView(const GameObject* descendant) {
    const GameObject* self = gameObject();
    const GameObject* child = descendant;
    while (child && child->parent() != self) child = child->parent();
    if (!child) return;
    Layout();
    const float half = (vertical ? self->size.y : self->size.x) / 2;
    const float at = vertical ? child->localPosition.y : child->localPosition.x;
    const float extent = (vertical ? child->size.y : child->size.x) / 2;
    // Scrolling moves a vertical list's children up and a horizontal one's to the left.
    const float past = vertical ? -((at + extent) - half) : (at + extent) - half;
    // With half 50, a child at -60 with extent 20 ends at -80, so before is 30 and scrolling by 30
    // lifts it to the edge.
    const float before = vertical ? (-half) - (at - extent) : -((-half) - (at - extent));
    if (vertical ? at - extent < -half : at + extent > half)
        ScrollBy(vertical ? before : past);
    else if (vertical ? at + extent > half : at - extent < -half)
        ScrollBy(vertical ? past : before);
    Layout();
}

void ListLayout::Layout() {
    GameObject* self = gameObject();
    float cursor = (vertical ? self->size.y : -self->size.x) / 2;
    float dir = vertical ? -1.f : 1.f;
    // Height 100, padding 5 and scroll 20 start at 50 - 5 + 20 = 65, 15 above the top edge.
    cursor += dir * (padding - scroll);
    for (GameObject* ch : self->children()) {
        if (!ch->activeSelf()) continue;
        float extent = vertical ? ch->size.y : ch->size.x;
        float centre = cursor + dir * extent / 2;
        if (vertical)
            ch->localPosition.y = centre;
        else
            ch->localPosition.x = centre;
        cursor += dir * (extent + spacing);
    }
}

}  // namespace nebrix::platform
