// Home makes the popups most visits never open (shop, bag, statistics, rules) on their first
// opening, each in the place the scene would have given it.

#include "support/TestWorld.h"

#include "scenes/Scenes.h"
#include "screens/Popup.h"
#include "screens/PopupItem.h"

#include "platform/SceneManager.h"

namespace nebrix::testing {
namespace {

class HomeDeferredPopups : public TestWorld {
protected:
    void SetUp() override {
        RegisterAllScenes();
        platform::LoadScene("Home");
        Advance(2);
    }
    static bool Listed(PopupName name) {
        for (const auto& item : Popup::Instance()->listPopups)
            if (item && item->popupName == name) return true;
        return false;
    }
    // The registry's list is the drawing order: each panel lies over those listed before it
    // (but the level select, drawn beneath them all so the offers its toggles open show on top).
    static void ExpectListInDrawingOrder() {
        std::vector<platform::GameObject*> panels;
        for (const auto& item : Popup::Instance()->listPopups)
            if (item && item->popupName != PopupName::SELECTLEVEL)
                panels.push_back(item->gameObject());
        for (size_t i = 1; i < panels.size(); ++i) {
            if (panels[i - 1]->parent() != panels[i]->parent()) continue;
            EXPECT_LT(panels[i - 1]->GetSiblingIndex(), panels[i]->GetSiblingIndex())
                << panels[i - 1]->name << " / " << panels[i]->name;
        }
    }
};

TEST_F(HomeDeferredPopups, EachIsMadeOnceOnItsFirstOpeningInItsListedPlace) {
    const PopupName deferred[] = {PopupName::SHOP, PopupName::BUYITEM, PopupName::BAG,
                                  PopupName::STATISTICS, PopupName::HELP};
    for (PopupName name : deferred) {
        EXPECT_FALSE(Listed(name)) << ToString(name);
        EXPECT_TRUE(Popup::Instance()->Defers(name)) << ToString(name);
    }
    // Opened out of their listed order, so each finds others made before and after it.
    for (PopupName name :
         {PopupName::BAG, PopupName::SHOP, PopupName::HELP, PopupName::STATISTICS}) {
        Popup::Instance()->OpenPopup(name);
        Frame();
        EXPECT_EQ(Popup::Instance()->ShownPopups(), std::vector<PopupName>{name});
        ExpectListInDrawingOrder();
    }
    for (PopupName name : deferred) EXPECT_TRUE(Listed(name)) << ToString(name);

    // Made once: opening them all again makes nothing.
    Frame();
    const size_t objects = engine().LiveObjectCount();
    for (PopupName name : deferred) {
        Popup::Instance()->OpenPopup(name);
        Frame();
    }
    EXPECT_EQ(engine().LiveObjectCount(), objects);
}

}  // namespace
}  // namespace nebrix::testing
