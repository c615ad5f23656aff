/*
 * Plays the first level in the real game scene and reads what the guide shows: its pointer, its
 * bubble and the text inside. The guide follows the hint, which needs time to appear, so each step
 * is a click followed by enough simulated time before the checks. A second test covers the rank
 * names and a level where the hint works without the guide.
 */
#include "board/TutorialGuide.h"

#include "board/TableWorld.h"

namespace nebrix::testing {
namespace {

class TutorialGuideTest : public TableWorld {
protected:
    // Waste 5: the 6, 7 and 8 go in a row, then nothing fits until the stack brings a 3.
    void StartLevelOne() {
        // The last stack card, the 5, turns by itself, which leaves the 3 on top. After the 8 the
        // board holds only the 2, which fits the 3.
        StartLevel({{.number = 6}, {.number = 7}, {.number = 8}, {.number = 2}},
                   {{.number = 1}, {.number = 3}, {.number = 5}}, 1);
    }
    // Looks the guide up in the loaded scene and dereferences it, so a level must be started
    // first.
    TutorialGuide& guide() { return *platform::FindObjectOfType<TutorialGuide>(); }
    bool Pointing() { return guide().pointer->activeSelf(); }
    bool Speaking() { return guide().bubble->activeSelf(); }
    float PointerX() { return guide().pointer->position().x; }
    // The guide follows the hint, which level 1 shows a second after each play.
    void PlayAndWait(const std::string& id) {
        card(id).Click();
        // Longer than the one-second hint delay, so the guide has caught up with the new waste
        // card.
        Advance(1.6);
    }
};

TEST_F(TutorialGuideTest, LevelOnePointsAtTheCardToPlayThenAtTheStackThenLetsGo) {
    StartLevelOne();
    Advance(0.5);
    ASSERT_TRUE(Pointing());
    EXPECT_EQ(guide().coachTxt->text, "The 6 is one away from the 5: tap it");
    EXPECT_FLOAT_EQ(PointerX(), card("b0").gameObject()->position().x);

    PlayAndWait("b0");
    EXPECT_EQ(guide().coachTxt->text, "The 7 is one away from the 6: tap it");
    PlayAndWait("b1");
    PlayAndWait("b2");
    ASSERT_TRUE(Pointing());
    EXPECT_EQ(guide().coachTxt->text, "Nothing fits the 8 now: tap the stack for a new open card");
    EXPECT_FLOAT_EQ(PointerX(), cc().stackCards.back()->gameObject()->position().x);

    // The 2 now fits the turned 3, yet the pointer stays away: turning the stack was the last step
    // it teaches.
    cc().ClickTopCardStack();
    Advance(1);
    EXPECT_FALSE(Pointing());
    EXPECT_TRUE(Speaking());
    EXPECT_EQ(guide().coachTxt->text, "That's it! Now clear the whole board to win");
    Advance(4);
    EXPECT_FALSE(Speaking());
    Advance(3);  // the hint comes back; the guide does not
    EXPECT_TRUE(gc().showingHint);
    EXPECT_FALSE(Pointing());
    EXPECT_FALSE(Speaking());
}

TEST_F(TutorialGuideTest, TheKingAndAceAreNamedAndOtherLevelsHaveNoGuide) {
    const struct {
        int rank;
        const char* name;
    } names[] = {{1, "Ace"}, {7, "7"}, {10, "10"}, {11, "Jack"}, {12, "Queen"}, {13, "King"}};
    // RankName is static and needs no scene, so the names are checked before a level is loaded.
    for (const auto& n : names) EXPECT_EQ(TutorialGuide::RankName(n.rank), n.name);

    // The 6 fits the 5, so there is a move to hint at; the silent guide is therefore due to the
    // level.
    StartLevel({{.number = 6}}, {{.number = 1}, {.number = 5}}, 2);
    Advance(2);
    EXPECT_TRUE(gc().showingHint);
    EXPECT_FALSE(Pointing());
    EXPECT_FALSE(Speaking());
}

}  // namespace
}  // namespace nebrix::testing
