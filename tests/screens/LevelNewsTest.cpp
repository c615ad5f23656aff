/*
 * Checks the two lines of text shown for a level: which special cards it holds and how the player
 * has done on it. The first test swaps in small layouts through resource overrides and changes
 * which cards count as met, the second records starts, wins and losses, and the last opens the
 * level select popup to see both lines in place.
 */
#include "screens/LevelNews.h"

#include "board/TableWorld.h"

#include "player/PlayerStats.h"
#include "screens/CardGuide.h"
#include "screens/Popup.h"

#include "platform/Resources.h"
#include "platform/SceneManager.h"

namespace nebrix::testing {
namespace {

using K = Types::SolvingType;
using F = Types::FuncType;

class LevelNewsLines : public TestWorld {};

TEST_F(LevelNewsLines, TheNewsNamesTheLevelsSpecialCardsNewOnesFirst) {
    platform::Resources::Override("Level/Level7",
                                  LayoutJson({{.number = 6},
                                              {.solvingType = K::Lock},
                                              {.solvingType = K::Gold},
                                              {.solvingType = K::Lock}},
                                             {{.number = 1}, {.funcType = F::Rocket}}));
    platform::Resources::Override("Level/Level8", LayoutJson({{.number = 6}}, {}));
    struct Case {
        int level;
        // Cards marked as met before the line is asked for; the rest of the level's special cards
        // count as new.
        std::vector<const CardGuideEntry*> met;
        std::string line;
    };
    const Case cases[] = {
        {7, {}, "NEW: locked card, gold card and rocket card"},
        {7, {CardGuide::ForKind(K::Gold)}, "NEW: locked card and rocket card, with gold card"},
        {7,
         {CardGuide::ForKind(K::Gold), CardGuide::ForKind(K::Lock),
          CardGuide::ForFunction(F::Rocket)},
         "With locked card, gold card and rocket card"},
        {8, {}, "Plain cards only"},
        {150, {}, "A surprise layout from the levels you know"},
    };
    // Met marks carry over from one case to the next, so each starts by forgetting them. Level 7
    // holds two locked cards but the line names the kind once. In the third case gold is marked
    // before locked, yet locked is still named first, so the order of marking plays no part.
    for (const Case& c : cases) {
        CardGuide::ForgetAllMet();
        for (const CardGuideEntry* e : c.met) CardGuide::MarkMet(*e);
        EXPECT_EQ(LevelNews::NewsLine(c.level), c.line);
    }
}

// The best values are kept separately: the 2 stars come from the 95 second win and the time 01:23
// from the 83 second win that earned only 1. The third start on level 4 has no result yet but
// counts as played, hence 2 of 3.
TEST_F(LevelNewsLines, TheBestLineReadsTheLevelsStatistics) {
    PlayerStats::RecordStart(3);
    PlayerStats::RecordLoss(3, 50, 0);
    PlayerStats::RecordStart(4);
    PlayerStats::RecordWin(4, 95, 2, 100);
    PlayerStats::RecordStart(4);
    PlayerStats::RecordWin(4, 83, 1, 100);
    PlayerStats::RecordStart(4);
    EXPECT_EQ(LevelNews::BestLine(2), "First time on this level");
    EXPECT_EQ(LevelNews::BestLine(3), "Played 1 time, not won yet");
    EXPECT_EQ(LevelNews::BestLine(4), "Best: 2 stars, fastest win 01:23, won 2 of 3");
}

TEST_F(LevelNewsLines, TheLevelSelectPopupShowsThemForTheRecordsLevel) {
    RegisterAllScenes();
    // The override has to be in place before the popup reads the level. The player is on level 1
    // here, so its only special card, the bomb, is what the news must name.
    platform::Resources::Override("Level/Level1",
                                  LayoutJson({{.solvingType = K::Bom}}, {{.number = 1}}));
    platform::LoadScene("Home");
    Advance(2);
    Popup::Instance()->OpenPopup(PopupName::SELECTLEVEL);
    Frame();
    LevelNews* news = platform::FindObjectOfType<LevelNews>();
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->newsTxt->text, "NEW: bomb card");
    EXPECT_EQ(news->bestTxt->text, "First time on this level");
}

}  // namespace
}  // namespace nebrix::testing
