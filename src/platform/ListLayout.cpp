#include "platform/ListLayout.h"

#include "platform/GameObject.h"

#include <algorithm>

namespace nebrix::platform {

float ListLayout::ContentLength() const {
    float len = padding * 2;
    bool first = true;
    for (GameObject* ch : gameObject()->children()) {
        if (!ch->activeSelf()) continue;
        len += (vertical ? ch->size.y : ch->size.x) + (first ? 0 : spacing);
        first = false;
    }
    return len;
}

void ListLayout::ScrollBy(float delta) {
    float view = vertical ? gameObject()->size.y : gameObject()->size.x;
    float maxScroll = std::max(0.f, ContentLength() - view);
    scroll = std::clamp(scroll + delta, 0.f, maxScroll);
}

void ListLayout::Layout() {
    GameObject* self = gameObject();
    float cursor = (vertical ? self->size.y : -self->size.x) / 2;
    float dir = vertical ? -1.f : 1.f;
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
