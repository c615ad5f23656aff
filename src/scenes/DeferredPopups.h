#pragma once

// Popups and panels a scene makes on their first opening instead of while it is built.

#include "foundation/Types.h"
#include "platform/GameObject.h"

#include <functional>
#include <vector>

namespace nebrix {

class Popup;

// `build(popupLayer, registry)` makes its panels hidden under the layer and lists them in the
// registry, as the scene builder would. Deferred, it runs when one of `names` is first opened;
// its panels then take the place among the layer's children (so in the drawing order) and in
// the registry's list that they would have had if built now, whatever else was made since.
using PopupBuilder = std::function<void(platform::GameObject* popupLayer, Popup* registry)>;
void DeferPopup(platform::GameObject* popupLayer, Popup* registry, std::vector<PopupName> names,
                PopupBuilder build);

// A hidden part of a scene that most visits never show. Its root is made now (hidden, in its
// place among its siblings, so the drawing order holds) and `fill` gives it its components and
// children when the returned call first runs, as one build; later calls do nothing. Call it
// before showing the part: the root then wakes with everything under it, as if built at once.
using PartFiller = std::function<void(platform::GameObject* root)>;
std::function<void()> DeferPart(platform::GameObject* root, PartFiller fill);

}  // namespace nebrix
