#pragma once

// A card drawn outside the table with the table's own art: face, ranks, suit, the overlay of its
// kind or function and the bomb marker. The rules pages and the new-card introductions show one.

#include "screens/CardGuide.h"

#include "platform/Component.h"
#include "platform/Image.h"

namespace nebrix {

class CardPicture : public platform::Component {
    NEBRIX_CLASS(CardPicture)
public:
    platform::Ref<platform::Image> front, number1, number2, suit, cover, bomb;

    // Shows the card as `face` draws it; a face with no rank and no overlay hides the picture.
    void Draw(const CardFace& face);
    void Describe(platform::Describer& d) override;
};

}  // namespace nebrix
