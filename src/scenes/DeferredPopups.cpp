/*
 * Puts off building parts of a scene while keeping their place in it. DeferPopup leaves a marker
 * among the layer's children and gives the registry a call that builds the panels and moves them
 * there; DeferPart wraps the filling of an existing root in a call that works once.
 */
#include "scenes/DeferredPopups.h"

#include "platform/Engine.h"
#include "screens/Popup.h"

#include <utility>

namespace nebrix {

void DeferPopup(platform::GameObject* popupLayer, Popup* registry, std::vector<PopupName> names,
                PopupBuilder build) {
    if (!popupLayer || !registry) return;
    // An empty, hidden child holds the place: indices move as other deferred popups are made.
    platform::GameObject* mark = platform::CreateObject("DeferredPopup", popupLayer);
    mark->SetActive(false);
    platform::Ref<platform::GameObject> layer(popupLayer), place(mark);
    registry->AddDeferred(
        std::move(names), [layer, place, build = std::move(build)](Popup& popups) {
            if (!layer) return;
            const size_t first = layer->children().size();
            build(layer.get(), &popups);
            // New children are appended, so everything from `first` on was made by `build`. The
            // list is copied because moving siblings reorders the original.
            std::vector<platform::GameObject*> made(
                layer->children().begin() + std::ptrdiff_t(first), layer->children().end());
            if (!place) return;
            const int at = place->GetSiblingIndex();
            // With the marker at 3, two panels go to 3 and 4 and push it to 5, where it is
            // destroyed.
            for (size_t i = 0; i < made.size(); ++i) made[i]->SetSiblingIndex(at + int(i));
            platform::Destroy(place.get());
        });
}

std::function<void()> DeferPart(platform::GameObject* root, PartFiller fill) {
    if (root) root->SetActive(false);
    platform::Ref<platform::GameObject> part(root);
    return [part, fill = std::move(fill)]() mutable {
        if (!part || !fill) return;
        // The filler is taken out before it runs, so a call made from inside it returns at once.
        PartFiller once = std::move(fill);
        fill = nullptr;
        platform::Engine::BuildScope scope;
        once(part.get());
    };
}

}  // namespace nebrix
