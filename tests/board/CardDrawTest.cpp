#include "board/TableWorld.h"

#include "board/CardLayout.h"

#include "platform/Image.h"

namespace nebrix::testing {
namespace {

class CardDraw : public TableWorld {};

// A seen card keeps the green tint on its face and shows the glass face over it; once it turns
// face up it is an ordinary white face again.
TEST_F(CardDraw, SeenFaceIsGlassWhileFaceDownAndPlainOnceTurned) {
    StartLevel({{.number = 6, .bot = {1}}, {.number = 9, .isFlip = false}}, {{.number = 5}});
    cc().SeeCardSolving();
    Card& seen = card("b1");
    platform::Image& front = *seen.cardLayout->front;
    EXPECT_EQ(seen.FrontColor(), platform::Color::Rgb255(0, 255, 5));
    EXPECT_EQ(front.sprite, "card_front_seen");
    platform::GameObject* glass = front.gameObject()->Find("SeenGlass");
    ASSERT_NE(glass, nullptr);
    EXPECT_TRUE(glass->activeSelf());

    card("b0").Click();  // uncovers b1, which turns face up
    Advance(0.6);
    EXPECT_TRUE(seen.isFlip);
    EXPECT_EQ(seen.FrontColor(), platform::Color::White());
    EXPECT_EQ(front.sprite, "card_front");
    EXPECT_FALSE(glass->activeSelf());
}

}  // namespace
}  // namespace nebrix::testing
