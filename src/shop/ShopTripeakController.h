#pragma once

// A row of category buttons over the pages of one shop tab. Each time its object is shown (the
// shop opening) the first category is selected again.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

#include <string>
#include <vector>

namespace nebrix {

class ShopTripeakController : public platform::Component {
    NEBRIX_CLASS(ShopTripeakController)
public:
    std::string activeButtonSprite;
    std::string unActiveButtonSprite;
    std::vector<platform::Ref<platform::Image>> listCategoryButton;
    std::vector<platform::Ref<platform::GameObject>> category;

    void OnEnable() override;
    void Describe(platform::Describer& d) override;

    void ClickCategory(int categoryID);
    void SetActiveCategoryButton(platform::Image* button);
    void UnActiveCategoryButton(platform::Image* button);

    int SelectedCategory() const { return selected_; }

private:
    int selected_ = -1;
};

}  // namespace nebrix
