/*
 * Checks the rules popup: its pages, the card pictures on them, the section tabs and the ways to
 * open it. Most tests open it from Home and then drive it through its own click methods, reading
 * back the title, page number and sprites. One flat list of pages lies behind it, with section
 * starts as indexes into that list, so turning a page can also change the open tab. The last test
 * reaches the rules from the settings popup inside a level.
 */
#include "screens/PopupHelp.h"

#include "board/TableWorld.h"
#include "support/TestWorld.h"

#include "scenes/Scenes.h"
#include "screens/CardGuide.h"
#include "screens/Popup.h"

#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"

namespace nebrix::testing {
namespace {

using platform::Key;

class RulesPopup : public TestWorld {
protected:
    // Opens the popup through the registry and runs a frame before searching for it. The null
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value.
    PopupHelp& OpenFromHome() {
        RegisterAllScenes();
        platform::LoadScene("Home");
        Advance(2);
        Popup::Instance()->OpenPopup(PopupName::HELP);
        Frame();
        PopupHelp* help = platform::FindObjectOfType<PopupHelp>();
        EXPECT_NE(help, nullptr);
        return *help;
    }
    // Turns to the page titled `title`; false when there is none.
    static bool TurnTo(PopupHelp& help, std::string_view title) {
        // The search starts from the first page and turns forward, so it finds a title wherever
        // the popup stood before. On success the popup is left open on that page, and callers go
        // on to read its text and pictures.
        help.ClickSection(0);
        for (std::size_t i = 0; i < help.pages.size(); ++i, help.ClickNext())
            if (help.titleTxt->text == title) return true;
        return false;
    }
};

TEST_F(RulesPopup, OpensFromHomeOnItsFirstPageAndTurnsWithinItsPages) {
    PopupHelp& help = OpenFromHome();
    EXPECT_EQ(help.page, 0);
    EXPECT_EQ(help.titleTxt->text, "HOW TO PLAY");
    help.ClickPrev();
    EXPECT_EQ(help.page, 0);
    // Two clicks more than there are pages, to show that turning stops on the last one and does
    // not wrap round.
    for (std::size_t i = 0; i < help.pages.size() + 2; ++i) help.ClickNext();
    EXPECT_EQ(help.page, int(help.pages.size()) - 1);
    EXPECT_EQ(help.pageTxt->text,
              std::to_string(help.pages.size()) + " / " + std::to_string(help.pages.size()));
    // Opening again starts from the beginning.
    Popup::Instance()->ClosePopup();
    Popup::Instance()->OpenPopup(PopupName::HELP);
    Frame();
    EXPECT_EQ(help.page, 0);
}

// Looks up each card's guide entry, turns to the page with its title and compares the picture
// drawn there. Both twin kinds lead to one page, so both rows expect the first twin's overlay in
// the main picture.
TEST_F(RulesPopup, EveryKindAndFunctionHasItsPageWithItsOwnCardDrawn) {
    PopupHelp& help = OpenFromHome();
    struct Case {
        const CardGuideEntry* entry;
        std::string_view sprite;  // the overlay, or the face of a card that has none
    };
    using K = Types::SolvingType;
    using F = Types::FuncType;
    const Case cases[] = {
        {CardGuide::ForKind(K::Lock), "solving_lock"},
        {CardGuide::ForKind(K::Bom), "solving_bom"},
        {CardGuide::ForKind(K::Up), "solving_up"},
        {CardGuide::ForKind(K::Down), "solving_down"},
        {CardGuide::ForKind(K::TwinOne), "solving_twin_one"},
        {CardGuide::ForKind(K::TwinTwo), "solving_twin_one"},  // the pair's page
        {CardGuide::ForKind(K::UpDeath), "solving_up_death"},
        {CardGuide::ForKind(K::DownDeath), "solving_down_death"},
        {CardGuide::ForKind(K::Gold), "solving_gold"},
        {CardGuide::ForKind(K::Link), "solving_link"},
        {CardGuide::ForFunction(F::Nebrix), "func_nebrix"},
        {CardGuide::ForFunction(F::Rocket), "func_rocket"},
        {CardGuide::ForFunction(F::Unlock), "func_unlock"},
        {CardGuide::ForFunction(F::AddThree), "func_add_three"},
        {CardGuide::ForFunction(F::Red), "func_clear_red"},
        {CardGuide::ForFunction(F::Black), "func_clear_black"},
        {CardGuide::ForFunction(F::Stop), "func_stop"},
        {CardGuide::ForFunction(F::RemoveBom), "func_remove_bomb"},
        {CardGuide::ForFunction(F::Wild), "func_wild"},
        {CardGuide::ForFunction(F::See), "func_see"},
        {CardGuide::ForFunction(F::Death), "func_death"},
    };
    // Ordinary cards have no entry, so callers of the guide must expect null for them.
    EXPECT_EQ(CardGuide::ForKind(K::Normal), nullptr);
    EXPECT_EQ(CardGuide::ForFunction(F::Normal), nullptr);
    for (const Case& c : cases) {
        ASSERT_NE(c.entry, nullptr) << c.sprite;
        SCOPED_TRACE(c.entry->title);
        ASSERT_TRUE(TurnTo(help, c.entry->title));
        EXPECT_FALSE(help.bodyTxt->text.empty());
        ASSERT_TRUE(help.picture->gameObject()->activeSelf());
        // A card with an overlay shows it on the cover, and the cover is inactive for one without.
        // The sprite to compare is taken from whichever of the two carries the card.
        const bool overlaid = help.picture->cover->gameObject()->activeSelf();
        EXPECT_EQ(overlaid ? help.picture->cover->sprite : help.picture->front->sprite, c.sprite);
    }
    // The twins' page shows the pair.
    ASSERT_TRUE(TurnTo(help, CardGuide::ForKind(K::TwinTwo)->title));
    EXPECT_TRUE(help.secondPicture->gameObject()->activeSelf());
    EXPECT_EQ(help.secondPicture->cover->sprite, "solving_twin_two");
    // A page without a pair has to hide the second picture again, or the twin from the page before
    // would stay on it.
    ASSERT_TRUE(TurnTo(help, "THE STREAK"));
    EXPECT_FALSE(help.secondPicture->gameObject()->activeSelf());
}

TEST_F(RulesPopup, TabsJumpToTheirSectionAndShowWhichOneIsOpen) {
    PopupHelp& help = OpenFromHome();
    ASSERT_EQ(help.tabs.size(), help.sectionStarts.size());
    // The expected first title of each section. The two card sections take theirs from the guide,
    // so reordering its cards does not break the test.
    const std::string_view firsts[] = {"HOW TO PLAY", CardGuide::BoardCards().front().title,
                                       CardGuide::FunctionCards().front().title,
                                       "BOOSTERS AND ITEMS"};
    // Runs from the last section down because the popup opens on section 0: the first click then
    // has to move it. After each jump exactly one tab must be green.
    for (int s = 3; s >= 0; --s) {
        help.ClickSection(s);
        EXPECT_EQ(help.titleTxt->text, firsts[s]);
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(help.tabs[std::size_t(t)]->sprite, t == s ? "button_green" : "button_blue");
    }
    // Section 1 opens on its first page, so one page back is the last page of section 0, at index
    // sectionStarts[1] - 1. The out-of-range section 9 must leave it there.
    help.ClickSection(1);
    help.ClickPrev();  // back over the edge of a section: the tab follows the page
    EXPECT_EQ(help.tabs[0]->sprite, "button_green");
    help.ClickSection(9);  // no such section: stays
    EXPECT_EQ(help.page, help.sectionStarts[1] - 1);
}

// F1 is tried twice: on a bare Home, where it opens the rules, and with the shop open, where the
// shop must remain the only popup shown.
TEST_F(RulesPopup, F1OpensTheRulesOnHomeOnlyWhenNothingElseIsOpen) {
    RegisterAllScenes();
    platform::LoadScene("Home");
    Advance(2);
    Popup::Instance()->ClosePopup();  // whatever the arrival opened
    Advance(0.5);
    ASSERT_TRUE(Popup::Instance()->ShownPopups().empty());
    engine().PostKeyDown(Key::F1);
    Frame();
    EXPECT_EQ(Popup::Instance()->ShownPopups(), std::vector<PopupName>{PopupName::HELP});

    Popup::Instance()->ClosePopup();
    Popup::Instance()->OpenPopup(PopupName::SHOP);
    Frame();
    engine().PostKeyDown(Key::F1);
    Frame();
    EXPECT_EQ(Popup::Instance()->ShownPopups(), std::vector<PopupName>{PopupName::SHOP});
}

// Uses the table world because the settings popup is opened here from within a level.
class RulesInALevel : public TableWorld {};

TEST_F(RulesInALevel, TheSettingsPopupHasARulesButton) {
    StartLevel(LayoutJson({{.number = 9}}, {{.number = 1}, {.number = 5}}));
    Popup::Instance()->OpenPopup(PopupName::SETTING);
    Frame();
    platform::GameObject* settings = Popup::Instance()->gameObject()->Find("PopupSetting");
    ASSERT_NE(settings, nullptr);
    platform::GameObject* rules = settings->Find("Panel")->Find("ButtonRules");
    ASSERT_NE(rules, nullptr);
    rules->GetComponent<platform::Button>()->Click();
    Frame();
    std::vector<PopupName> shown = Popup::Instance()->ShownPopups();
    // Only asks that the rules are among the shown popups, leaving open whether the settings popup
    // stays behind them.
    EXPECT_NE(std::find(shown.begin(), shown.end(), PopupName::HELP), shown.end());
}

}  // namespace
}  // namespace nebrix::testing
