/*
 * Checks on-screen counters that show one value of the player record and refresh when that value's
 * change event is sent. The fixture builds displays by hand, and a test then changes the record
 * through PlayerData and reads the text. Listeners live in a process-wide event manager, so it is
 * cleared before and after each test to keep counts exact.
 */
#include "foundation/EventManager.h"
#include "player/PlayerData.h"
#include "player/PlayerDataComponent.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace nebrix {
namespace {

using platform::GameObject;
using platform::Text;

class PlayerDataComponentTest : public testing::TestWorld {
protected:
    PlayerDataComponentTest() {
        EventManager::Clear();
        pd = PlayerData::Instance();
    }
    ~PlayerDataComponentTest() override { EventManager::Clear(); }

    PlayerDataComponent* Display(DataType type) {
        GameObject* obj = platform::CreateObject("counter");
        auto* text = obj->AddComponent<Text>();
        auto* d = obj->AddComponent<PlayerDataComponent>();
        d->dataType = type;
        d->quantityTxt = text;
        // The authored type is in place before the display is first shown.
        obj->SetActive(false);
        obj->SetActive(true);
        return d;
    }
    static std::string Shown(PlayerDataComponent* d) { return d->quantityTxt->text; }
    PlayerData* pd;
};

TEST_F(PlayerDataComponentTest, ShowsItsCounterFromTheFirstFrame) {
    pd->player.itemNebrix = 6;
    pd->player.itemRocket = 2;
    auto* nebrix = Display(DataType::Nebrix);
    auto* gold = Display(DataType::Gold);
    Frame();
    EXPECT_EQ(Shown(nebrix), "6");
    // The test sets no gold, so 10000 is what a new record starts with.
    EXPECT_EQ(Shown(gold), "10000");
}

TEST_F(PlayerDataComponentTest, EveryShownDisplayOfTheCounterRefreshesOnItsEvent) {
    auto* a = Display(DataType::Gold);
    auto* b = Display(DataType::Gold);
    auto* crystal = Display(DataType::Crystal);
    Frame();
    pd->ChangePlayerGold(-300, true);
    // Read without another Frame, so the text was updated inside the change call: 10000 - 300 =
    // 9700.
    EXPECT_EQ(Shown(a), "9700");
    EXPECT_EQ(Shown(b), "9700");
    EXPECT_EQ(Shown(crystal), "0");
}

TEST_F(PlayerDataComponentTest, HiddenDisplayKeepsItsOldNumberUntilTheNextChange) {
    auto* d = Display(DataType::Crystal);
    Frame();
    d->gameObject()->SetActive(false);
    pd->ChangePlayerCrystal(5, true);
    d->gameObject()->SetActive(true);
    Frame();
    // The record already holds 5. Showing the display again does not re-read it; the next event
    // does, and then brings 5 + 1 = 6.
    EXPECT_EQ(Shown(d), "0");
    pd->ChangePlayerCrystal(1, true);
    EXPECT_EQ(Shown(d), "6");
    // Hiding and showing again must not leave a second listener behind.
    EXPECT_EQ(EventManager::ListenerCount(GameEvent::ChangePlayerCrystal), 1u);
}

TEST_F(PlayerDataComponentTest, UndeclaredTypeShowsZeroAndListensToNothing) {
    // The cast gives a value outside the declared types, so the fallback is tested: the text is 0
    // and no event is listened to.
    auto* d = Display(static_cast<DataType>(12));
    Frame();
    EXPECT_EQ(Shown(d), "0");
    for (int e = 0; e <= 24; ++e)
        EXPECT_EQ(EventManager::ListenerCount(static_cast<GameEvent>(e)), 0u) << e;
}

}  // namespace
}  // namespace nebrix
