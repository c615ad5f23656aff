#include "shop/CenteredRow.h"

#include "platform/GameObject.h"
#include "platform/ListLayout.h"

#include <algorithm>

namespace nebrix {

void CenteredRow::Update() {
    auto* layout = gameObject()->GetComponent<platform::ListLayout>();
    if (!layout || layout->vertical) return;
    const float length = layout->ContentLength();
    gameObject()->size.x = length;
    // A long row shrinks to fit rather than running off the panel.
    const float scale = length > maxWidth && length > 0 ? maxWidth / length : 1.f;
    gameObject()->localScale = {scale, scale, 1};
}

}  // namespace nebrix
