/*
 * Checks that special cards the player has not met are explained before a level's deal, and that
 * the deal waits until they are dismissed. Each test starts a table, steps through or closes the
 * introduction, then looks at the waste pile, the time scale and the met marks. The marks outlive
 * a scene load, which is how a second visit to the same table goes straight to play.
 */
#include "screens/NewCardIntro.h"

#include "board/TableWorld.h"

#include "screens/CardGuide.h"
#include "screens/Popup.h"

#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Time.h"

namespace nebrix::testing {
namespace {

using K = Types::SolvingType;
using F = Types::FuncType;
using platform::Prefs;

class NewCardIntroductions : public TableWorld {
protected:
    // Switched on before a table is started, because the introduction comes up as part of starting
    // it.
    NewCardIntroductions() { platform::Settings::Set("newCardIntroductions", true); }
    // Settings and the time scale are global, so a test that ends with an introduction still open
    // would otherwise pass its state on to the next one.
    ~NewCardIntroductions() override {
        platform::Settings::Clear();
        platform::Time::timeScale = 1;
    }
    // A lock and a falling card on the board, a rocket in the stack.
    void StartTable() {
        StartLevel({{.number = 6},
                    {.number = 9, .solvingType = K::Lock},
                    {.number = 11, .solvingType = K::Down}},
                   {{.number = 1}, {.number = 2, .funcType = F::Rocket}, {.number = 5}});
    }
    // Needs a loaded table: the result of the search is dereferenced without a check.
    NewCardIntro& intro() { return *platform::FindObjectOfType<NewCardIntro>(); }
    // Looks for the introduction among all shown popups, so another popup open beside it does not
    // change the answer.
    static bool Shown() {
        auto s = Popup::Instance()->ShownPopups();
        return std::find(s.begin(), s.end(), PopupName::NEWCARD) != s.end();
    }
    static bool Met(const CardGuideEntry* e) { return CardGuide::IsMet(*e); }
};

// Follows one table from the first explanation to play, then loads the scene again to see that
// nothing is explained twice.
TEST_F(NewCardIntroductions, EachNewCardIsExplainedBeforeTheDealWhichWaitsForThePlayer) {
    StartTable();
    ASSERT_TRUE(Shown());
    const CardGuideEntry* order[] = {CardGuide::ForKind(K::Lock), CardGuide::ForKind(K::Down),
                                     CardGuide::ForFunction(F::Rocket)};
    Advance(10);  // the player reads
    // Nothing has moved: no card has landed, the first stack card is not turned, the clock and
    // the hint have not started.
    EXPECT_TRUE(Waste().empty());
    EXPECT_FALSE(card("b0").cardLayout);
    EXPECT_EQ(gc().timePlay, 0);
    EXPECT_FALSE(gc().showingHint);
    // A card becomes met when its page is dismissed, not when it appears, so the mark is checked
    // on both sides of the click. The button reads NEXT on the first two pages and GOT IT on the
    // last.
    for (std::size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE(order[i]->title);
        EXPECT_EQ(intro().Showing(), order[i]);
        EXPECT_EQ(intro().titleTxt->text, order[i]->title);
        EXPECT_EQ(intro().buttonTxt->text, i + 1 < std::size(order) ? "NEXT" : "GOT IT");
        EXPECT_FALSE(Met(order[i]));
        intro().ClickGotIt();
        EXPECT_TRUE(Met(order[i]));
    }
    EXPECT_FALSE(Shown());
    EXPECT_EQ(platform::Time::timeScale, 1);
    // Once the last page is gone the deal runs by itself: the first stack card is turned onto the
    // waste and the board cards are laid out.
    Advance(1.5);
    EXPECT_EQ(Waste().size(), 1u);
    EXPECT_TRUE(card("b0").cardLayout);
    // Kept in the preferences, not in the player record.
    EXPECT_EQ(Prefs::GetInt("met_card_lock"), 1);
    EXPECT_EQ(PlayerData::Instance()->ReturnPlayerDataJson().find("met_card"), std::string::npos);

    // Seen once, never again.
    platform::LoadScene("Game");
    Frame();
    Advance(1.5);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Waste().size(), 1u);
}

// Two of the table's three special cards are marked beforehand, so the falling card is the only
// page and its button already reads GOT IT.
TEST_F(NewCardIntroductions, OnlyTheCardsNotMetYetAreShownAndResetBringsThemBack) {
    CardGuide::MarkMet(*CardGuide::ForKind(K::Lock));
    CardGuide::MarkMet(*CardGuide::ForFunction(F::Rocket));
    StartTable();
    EXPECT_EQ(intro().Showing(), CardGuide::ForKind(K::Down));
    EXPECT_EQ(intro().buttonTxt->text, "GOT IT");
    intro().ClickGotIt();

    // The reset clears the marks at once, but the pages come back with the next load of the table,
    // again from the locked card.
    intro().ResetIntroductions();
    EXPECT_TRUE(CardGuide::MetIds().empty());
    platform::LoadScene("Game");
    Frame();
    Advance(0.1);
    EXPECT_EQ(intro().Showing(), CardGuide::ForKind(K::Lock));
}

TEST_F(NewCardIntroductions, ClosingTheCardAnotherWayCountsAsSeenAndLetsTheTablePlay) {
    StartTable();
    ASSERT_TRUE(Shown());
    Popup::Instance()->ClosePopup(PopupName::NEWCARD);  // Escape does this
    Frame();
    EXPECT_EQ(platform::Time::timeScale, 1);
    // Only the first page was on screen, yet all three cards are marked, so closing early skips
    // the remaining pages for good.
    EXPECT_EQ(CardGuide::MetIds().size(), 3u);
    Advance(1.5);
    EXPECT_EQ(Waste().size(), 1u);
}

// The second half uses the table with three special cards and none of them met, so only the
// setting can be what keeps the introduction away. The waste already holds a card in both halves
// because nothing held up the deal.
TEST_F(NewCardIntroductions, PlainLevelsAndTheSwitchOffShowNothing) {
    StartLevel({{.number = 6}}, {{.number = 1}, {.number = 5}});
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Waste().size(), 1u);

    platform::Settings::Set("newCardIntroductions", false);
    StartTable();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Waste().size(), 1u);
}

}  // namespace
}  // namespace nebrix::testing
