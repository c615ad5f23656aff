/*
 * Shows one page at a time by walking the buttons and pairing each with the page at the same
 * index. Button sprites, page visibility and selected_ change together in ClickCategory, which
 * OnEnable and the described operation both go through.
 */
#include "shop/ShopTripeakController.h"

#include "platform/Debug.h"
#include "platform/Describer.h"

#include <string>

namespace nebrix {

void ShopTripeakController::OnEnable() {
    ClickCategory(0);
}

// An id outside the buttons draws a warning but is still carried out: no button matches, so each
// paired page is hidden and selected_ takes the id.
void ShopTripeakController::ClickCategory(int categoryID) {
    if (!listCategoryButton.empty() &&
        (categoryID < 0 || size_t(categoryID) >= listCategoryButton.size()))
        platform::Debug::LogWarning("ShopTripeakController: no category " +
                                    std::to_string(categoryID));
    for (size_t i = 0; i < listCategoryButton.size(); ++i) {
        // With fewer pages than buttons the surplus buttons still change sprite; pages beyond the
        // last button are not touched.
        platform::GameObject* page = i < category.size() ? category[i].get() : nullptr;
        if (int(i) == categoryID) {
            SetActiveCategoryButton(listCategoryButton[i].get());
            if (page) page->SetActive(true);
        } else {
            UnActiveCategoryButton(listCategoryButton[i].get());
            if (page) page->SetActive(false);
        }
    }
    selected_ = categoryID;
}

void ShopTripeakController::SetActiveCategoryButton(platform::Image* button) {
    if (button) button->sprite = activeButtonSprite;
}

void ShopTripeakController::UnActiveCategoryButton(platform::Image* button) {
    if (button) button->sprite = unActiveButtonSprite;
}

void ShopTripeakController::Describe(platform::Describer& d) {
    d.Value("selectedCategory", selected_);
    for (size_t i = 0; i < category.size(); ++i)
        d.Object("category[" + std::to_string(i) + "]", category[i]);
    d.Op("ClickCategory", platform::Operation([this](const platform::CallArgs& a) {
             ClickCategory(a.Int(0));
             return nlohmann::json();
         }));
}

}  // namespace nebrix
