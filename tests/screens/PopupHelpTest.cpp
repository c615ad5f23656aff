#include "screens/PopupHelp.h"

#include "support/TestWorld.h"

#include "scenes/Scenes.h"
#include "screens/Popup.h"

#include "platform/SceneManager.h"

namespace nebrix::testing {
namespace {

class RulesPopup : public TestWorld {};

TEST_F(RulesPopup, OpensFromHomeOnItsFirstPageAndTurnsWithinItsPages) {
    RegisterAllScenes();
    platform::LoadScene("Home");
    Advance(2);
    Popup::Instance()->OpenPopup(PopupName::HELP);
    Frame();
    PopupHelp* help = platform::FindObjectOfType<PopupHelp>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->page, 0);
    EXPECT_EQ(help->titleTxt->text, "HOW TO PLAY");
    help->ClickPrev();
    EXPECT_EQ(help->page, 0);
    for (std::size_t i = 0; i < help->pages.size() + 2; ++i) help->ClickNext();
    EXPECT_EQ(help->page, int(help->pages.size()) - 1);
    EXPECT_EQ(help->pageTxt->text,
              std::to_string(help->pages.size()) + " / " + std::to_string(help->pages.size()));
    // Opening again starts from the beginning.
    Popup::Instance()->ClosePopup();
    Popup::Instance()->OpenPopup(PopupName::HELP);
    Frame();
    EXPECT_EQ(help->page, 0);
}

}  // namespace
}  // namespace nebrix::testing
