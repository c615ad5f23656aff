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

std::vector<std::string> ChildNames(const platform::GameObject* go) {
    std::vector<std::string> names;
    for (const platform::GameObject* c : go->children()) names.push_back(c->name);
    return names;
}

// The cover, bomb and hint are made when first needed; they must still stack as on a full card:
// the cover over the rank and suit, the bomb's count over the cover, the hint over the whole card.
TEST_F(CardDraw, PartsMadeLateStackInTheCardsOwnOrder) {
    StartLevel({{.number = 9, .solvingType = Types::SolvingType::Bom}, {.number = 2}},
               {{.number = 6}});
    const CardLayout& bomb = *card("b0").cardLayout;
    EXPECT_EQ(ChildNames(bomb.front->gameObject()),
              (std::vector<std::string>{"number1", "number2", "suit", "cover", "bom"}));
    EXPECT_EQ(bomb.cover->sprite, cc().solvingBom);
    // A plain card has none of them until it needs one.
    const CardLayout& plain = *card("b1").cardLayout;
    EXPECT_EQ(ChildNames(plain.front->gameObject()),
              (std::vector<std::string>{"number1", "number2", "suit"}));
    EXPECT_FALSE(plain.hintObj);
}

TEST_F(CardDraw, HintMadeLateTakesTheColourOfItsCardKind) {
    struct {
        int board, waste;
        const char* carrier;
        bool stack;
    } cases[] = {{6, 5, "b0", false}, {9, 5, "s0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carrier);
        StartLevel({{.number = c.board}}, {{.number = 3}, {.number = c.waste}});
        gc().ResetHint();
        Advance(3.1);
        Card& carrier = card(c.carrier);
        ASSERT_TRUE(carrier.HintShown());
        CardLayout& l = *carrier.cardLayout;
        // A face-down stack card has no face yet; made later, it goes under the hint.
        l.MakeFront();
        EXPECT_EQ(ChildNames(l.gameObject()),
                  (std::vector<std::string>{"back", "front", "hintObj"}));
        EXPECT_EQ(l.hint->sprite, c.stack ? cc().hintYellow : cc().hintGreen);
    }
}

}  // namespace
}  // namespace nebrix::testing
