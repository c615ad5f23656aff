/*
 * Checks the reward popup, which credits a list of rewards and shows a cell for each, next to a
 * list that only shows them, and the JSON form in which rewards are stored. The popup tests call
 * ShowPopupReward and then compare four things: the cells under the content object, the live
 * player record, the saved record and the change events. Cells and sounds are read through the
 * fixture's helpers. The stored form tests need no scene and go straight through RewardsToJson and
 * RewardsFromJson.
 */
#include "boosters/ItemManager.h"
#include "rewards/PopupRewardController.h"
#include "rewards/RewardController.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardUI.h"
#include "shop/ShopWorld.h"

#include "platform/EventLog.h"
#include "platform/Image.h"
#include "platform/Template.h"
#include "platform/Text.h"

#include <string>
#include <vector>

namespace nebrix {
namespace {

using RT = Types::RewardType;
using platform::GameObject;

// Reads the popup's state back from the scene and the audio log, so a test sees what is really
// shown and played. Nothing is cached: the cells are collected anew at each call, and pointers
// from an earlier call may refer to cells that have since been switched off.
class RewardPopupTest : public testing::ShopWorld {
protected:
    RewardController* Rewards() { return RewardController::Instance(); }
    // Returns the cells in child order, which is the order shown. Inactive children are skipped,
    // because cells cleared back to the pool are switched off and must not count as shown.
    std::vector<RewardItem*> Cells() {
        std::vector<RewardItem*> out;
        for (platform::GameObject* child : Rewards()->rewardContent->children())
            if (child->activeSelf())
                if (auto* item = child->GetComponent<RewardItem>()) out.push_back(item);
        return out;
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (RewardItem* c : Cells()) out.push_back(c->quantityTxt->text);
        return out;
    }
    // Counts over the whole audio log and clears nothing, so the number grows through a test: two
    // showings give 2. It also checks the volume of each sound it counts.
    int ReceiveSounds() {
        int n = 0;
        for (auto& e : audio().entries)
            if (e.kind == "sound" && e.name == "ReceiveReward") {
                EXPECT_FLOAT_EQ(e.volume, 0.5f);
                ++n;
            }
        return n;
    }
};

TEST_F(RewardPopupTest, EachEntryGetsACellInOrderAndIsCreditedOnceSavedBeforeItsEvent) {
    Player().gold = 100;
    Player().spinTicket = 0;
    Player().itemClearLock = 1;
    // Must exist before the popup is shown, since the events are raised during that call.
    testing::ChangeEvents events;
    Rewards()->ShowPopupReward({{RT::Gold, 250}, {RT::SpinTicket, 1}, {RT::ItemUnlock, 2}});

    EXPECT_EQ(Texts(), (std::vector<std::string>{"250", "1", "2"}));
    std::vector<std::string> icons;
    for (RewardItem* c : Cells()) icons.push_back(c->iconReward->sprite);
    EXPECT_EQ(icons,
              (std::vector<std::string>{"icon_gold", "icon_spin_ticket", "item_clear_lock"}));
    EXPECT_EQ(Player().gold, 350);
    EXPECT_EQ(Player().spinTicket, 1);
    EXPECT_EQ(Player().itemClearLock, 3);
    EXPECT_EQ(events.Count(GameEvent::ChangePlayerGold), 1);
    EXPECT_EQ(events.Count(GameEvent::ChangePlayerSpinTicket), 1);
    EXPECT_EQ(events.Count(GameEvent::ChangePlayerClearLock), 1);
    // The total rules out events of other kinds; the three counts above would not notice an extra
    // one.
    EXPECT_EQ(events.Total(), 3);
    // Each event found its own entry already stored, so every entry had its own save.
    const auto& stored = events.StoredAtEvents();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(ParsePlayerRecord(stored[0], nullptr).gold, 350);
    // The first save holds the gold but not yet the ticket, and the second holds the ticket but
    // still the old count of 1 for ItemUnlock. A single save at the end would show the final
    // numbers in all three.
    EXPECT_EQ(ParsePlayerRecord(stored[0], nullptr).spinTicket, 0);
    EXPECT_EQ(ParsePlayerRecord(stored[1], nullptr).spinTicket, 1);
    EXPECT_EQ(ParsePlayerRecord(stored[1], nullptr).itemClearLock, 1);
    EXPECT_EQ(ParsePlayerRecord(stored[2], nullptr).itemClearLock, 3);

    EXPECT_TRUE(Rewards()->popupReward->activeInHierarchy());
    EXPECT_EQ(ReceiveSounds(), 1);
    EXPECT_TRUE(registry->ShownPopups().empty());  // not a registry popup
}

TEST_F(RewardPopupTest, EveryKindCreditsItsOwnCounterRaisesItsEventAndShowsItsIcon) {
    // Ties a reward kind to the counter, event and icon it must use. The counter is a member
    // pointer, so the same checks can run on the live record and on the stored one.
    struct Case {
        RT type;
        int32_t MPlayer::*field;
        GameEvent event;
        const char* icon;
    } cases[] = {
        {RT::Gold, &MPlayer::gold, GameEvent::ChangePlayerGold, "icon_gold"},
        {RT::Crystal, &MPlayer::crystal, GameEvent::ChangePlayerCrystal, "icon_crystal"},
        {RT::CardRocket, &MPlayer::itemRocket, GameEvent::ChangePlayerRocket, "card_rocket"},
        {RT::CardWild, &MPlayer::itemWild, GameEvent::ChangePlayerWild, "card_wild"},
        {RT::CardNebrix, &MPlayer::itemNebrix, GameEvent::ChangePlayerNebrix, "card_nebrix"},
        {RT::ItemClearBomb, &MPlayer::itemClearBomb, GameEvent::ChangePlayerClearBom,
         "item_clear_bomb"},
        {RT::ItemClearUpDown, &MPlayer::itemClearUpDown, GameEvent::ChangePlayerClearUpDown,
         "item_clear_up_down"},
        {RT::ItemSee, &MPlayer::itemSee, GameEvent::ChangePlayerSee, "item_see"},
        {RT::ItemUnlock, &MPlayer::itemClearLock, GameEvent::ChangePlayerClearLock,
         "item_clear_lock"},
        {RT::ItemLucky, &MPlayer::itemLucky, GameEvent::ChangePlayerLucky, "item_lucky"},
        {RT::SpinTicket, &MPlayer::spinTicket, GameEvent::ChangePlayerSpinTicket,
         "icon_spin_ticket"},
        {RT::ItemDouble, &MPlayer::itemDouble, GameEvent::ChangePlayerDouble, "item_double"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // Read again on each pass, so the check does not depend on what the record held at the
        // start of the test.
        const int32_t before = Player().*c.field;
        testing::ChangeEvents events;
        Rewards()->ShowPopupReward({{c.type, 2}});
        EXPECT_EQ(Player().*c.field, before + 2);
        EXPECT_EQ(Stored().*c.field, before + 2);
        EXPECT_EQ(events.Count(c.event), 1);
        // With one event of the right kind and one in total, a credit that also raised another
        // counter's event would fail here.
        EXPECT_EQ(events.Total(), 1);
        EXPECT_EQ(ItemManager::Instance()->IconFor(c.type), c.icon);
        // One cell on each pass also shows that the previous kind's cell was cleared away.
        ASSERT_EQ(Cells().size(), 1u);
        EXPECT_EQ(Cells()[0]->iconReward->sprite, c.icon);
    }
}

TEST_F(RewardPopupTest, ASecondCallReplacesTheCellsAndEverythingStaysCredited) {
    Player().gold = 0;
    Player().crystal = 0;
    Rewards()->ShowPopupReward({{RT::Gold, 10}, {RT::Crystal, 3}});
    // Replaces the cells but takes nothing back: gold ends at 10 + 5 = 15, and the 3 crystals stay
    // although their cell is gone.
    Rewards()->ShowPopupReward({{RT::Gold, 5}});
    EXPECT_EQ(Texts(), std::vector<std::string>{"5"});
    EXPECT_EQ(Player().gold, 15);
    EXPECT_EQ(Player().crystal, 3);
    EXPECT_EQ(ReceiveSounds(), 2);
    Frame();  // the row lays the one cell out at the centre
    EXPECT_FLOAT_EQ(Cells()[0]->gameObject()->localPosition.x, 0);
}

TEST_F(RewardPopupTest, QuantitiesShowAsPlainNumbersAndOddEntriesCreditNothingOrClamp) {
    Player().gold = 3;
    const MPlayer before = Player();
    testing::ChangeEvents events;
    // The gold entry asks for 3 - 5 = -2, which is stored as 0, while its cell still shows the -5
    // that was asked for. Kinds 0 and 13 lie just outside the declared range of 1 to 12.
    Rewards()->ShowPopupReward({{RT::Crystal, 1000}, {RT::Gold, -5}, {RT(0), 7}, {RT(13), 9}});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1000", "-5", "7", "9"}));
    EXPECT_EQ(Player().crystal, before.crystal + 1000);
    EXPECT_EQ(Player().gold, 0);   // the loss clamps at zero
    EXPECT_EQ(events.Total(), 2);  // the two undeclared kinds raise nothing
    // An undeclared kind leaves the cell's icon as the template made it.
    EXPECT_EQ(Cells()[2]->iconReward->sprite, "icon_gold");
    EXPECT_EQ(ItemManager::Instance()->IconFor(RT(13)), "");
}

TEST_F(RewardPopupTest, AnEmptyListOpensAnEmptyPopupWithTheSoundAndClosingChangesNothing) {
    // The saved text is compared as a whole, so a change to any field of the record would show,
    // not only to the counters rewards use.
    const std::string stored = platform::Prefs::GetString("PlayerData");
    Rewards()->ShowPopupReward({});
    EXPECT_TRUE(Cells().empty());
    EXPECT_TRUE(Rewards()->popupReward->activeInHierarchy());
    EXPECT_EQ(ReceiveSounds(), 1);
    EXPECT_EQ(platform::Prefs::GetString("PlayerData"), stored);

    Rewards()->ShowPopupReward({{RT::ItemSee, 1}});
    // Copied after the credit, so a second credit or a loss on closing would make the two differ.
    const MPlayer credited = Player();
    Rewards()->ClosePopup();
    EXPECT_FALSE(Rewards()->popupReward->activeInHierarchy());
    EXPECT_EQ(Cells().size(), 1u);  // the cells wait for the next call
    EXPECT_EQ(Player().itemSee, credited.itemSee);
}

TEST_F(RewardPopupTest, APopupWithoutCellsStillCreditsEveryEntry) {
    // With no prefab there is nothing to make cells from, yet the credit must not depend on them.
    // Both entries are the same kind and still raise an event each: 40 + 2 = 42 in two steps, not
    // one merged credit.
    Rewards()->rewardPrefab = nullptr;
    const int32_t gold = Player().gold;
    testing::ChangeEvents events;
    Rewards()->ShowPopupReward({{RT::Gold, 40}, {RT::Gold, 2}});
    EXPECT_EQ(Player().gold, gold + 42);
    EXPECT_EQ(Stored().gold, gold + 42);
    EXPECT_EQ(events.Count(GameEvent::ChangePlayerGold), 2);
    EXPECT_TRUE(Rewards()->popupReward->activeInHierarchy());
}

TEST_F(RewardPopupTest, CellsComeFromThePoolAndGoBackToIt) {
    Rewards()->ShowPopupReward({{RT::Gold, 1}, {RT::Gold, 2}, {RT::Gold, 3}});
    // The objects are kept by address, because being the same object is what proves reuse. They
    // are switched off rather than destroyed, so they can still be read after ClearContent.
    std::vector<platform::GameObject*> first;
    for (RewardItem* c : Cells()) first.push_back(c->gameObject());
    Rewards()->ClearContent();
    EXPECT_TRUE(Cells().empty());
    for (platform::GameObject* cell : first) EXPECT_FALSE(cell->activeSelf());
    Rewards()->ShowPopupReward({{RT::Gold, 4}});
    // Which of the three comes back is left open; the test only asks that it is one of them.
    EXPECT_NE(std::find(first.begin(), first.end(), Cells()[0]->gameObject()), first.end());
}

TEST_F(RewardPopupTest, TheDisplayOnlyListShowsItsOwnIconsAndCreditsNothing) {
    // Built by hand, with its fields filled in before the first ShowReward. Only two sprites are
    // set because only those two declared kinds are shown.
    GameObject* obj = platform::CreateObject("PopupReward");
    auto* list = obj->AddComponent<PopupRewardController>();
    list->goldSprite = "own_gold";
    list->itemUnlockSprite = "own_unlock";
    list->content = platform::CreateObject("Content", obj);
    // Runs to build a cell under the parent it is given. The preset icon marks a cell whose sprite
    // was left alone, which is how the undeclared kind 40 is recognised below.
    list->rewardUIPrefab = platform::Template::Make("rewardUI", [](GameObject* parent) {
        GameObject* cell = platform::CreateObject("RewardUI", parent);
        auto* ui = cell->AddComponent<RewardUI>();
        ui->quantityTxt = platform::CreateObject("Q", cell)->AddComponent<platform::Text>();
        ui->iconReward = platform::CreateObject("I", cell)->AddComponent<platform::Image>();
        ui->iconReward->sprite = "template_icon";
        return cell;
    });
    const std::string stored = platform::Prefs::GetString("PlayerData");
    // Reads every child, active or not, unlike Cells above. The single entry after the second
    // ShowReward therefore means the old cells have left the content object, not merely been
    // hidden.
    auto seen = [&] {
        std::vector<std::string> out;
        for (GameObject* c : list->content->children()) {
            auto* ui = c->GetComponent<RewardUI>();
            out.push_back(ui->quantityTxt->text + ":" + ui->iconReward->sprite);
        }
        return out;
    };
    list->ShowReward({{RT::Gold, 250}, {RT::ItemUnlock, 2}, {RT(40), 1}});
    EXPECT_EQ(seen(),
              (std::vector<std::string>{"250:own_gold", "2:own_unlock", "1:template_icon"}));
    list->ShowReward({{RT::ItemUnlock, 7}});
    EXPECT_EQ(seen(), std::vector<std::string>{"7:own_unlock"});
    EXPECT_EQ(platform::Prefs::GetString("PlayerData"), stored);
    EXPECT_EQ(ReceiveSounds(), 0);
    EXPECT_FALSE(Rewards()->popupReward->activeInHierarchy());
}

TEST(RewardStoredForm, WritesTheTwoKeysInOrderAndReadsItBack) {
    const std::vector<Reward> list{{RT::Gold, 250}, {RT::SpinTicket, 1}};
    // The exact text matters, including the key quanity as spelled. Keys sorted by name would put
    // quanity first, so the writer has to keep the order in which they were added.
    EXPECT_EQ(RewardsToJson(list).dump(),
              R"([{"rewardType":1,"quanity":250},{"rewardType":11,"quanity":1}])");
    EXPECT_EQ(RewardsFromJson(RewardsToJson(list)), list);
    // Reading does not depend on key order, though writing does.
    EXPECT_EQ(RewardsFromJson(nlohmann::json::parse(R"([{"quanity":1,"rewardType":5}])")),
              (std::vector<Reward>{{RT::CardNebrix, 1}}));
    // An empty array is a valid list with no rewards, which is different from the refusal tested
    // below.
    EXPECT_EQ(RewardsFromJson(nlohmann::json::array()), std::vector<Reward>{});
}

TEST(RewardStoredForm, RefusesAnythingElseWhole) {
    // Each text breaks one rule: the outer value must be an array, an entry must have exactly the
    // two keys, and both values must be whole numbers that fit 32 bits. 4294967296 is 2^32 and
    // would wrap to 0 if it were cut down, and -2147483649 is one below the lowest allowed value.
    // In the last text a good entry comes first, and it must not be returned on its own.
    const char* bad[] = {
        R"({"rewardType":1,"quanity":1})",
        R"("[]")",
        R"(null)",
        R"([{"rewardType":1}])",
        R"([{"quanity":1}])",
        R"([{"rewardType":1,"quanity":1,"extra":0}])",
        R"([{"rewardType":"Gold","quanity":1}])",
        R"([{"rewardType":1,"quanity":1.5}])",
        R"([{"rewardType":1,"quanity":true}])",
        R"([{"rewardType":1,"quanity":4294967296}])",
        R"([{"rewardType":1,"quanity":-2147483649}])",
        R"([{"rewardType":1,"quanity":1},[1,2]])",
    };
    for (const char* text : bad) EXPECT_FALSE(RewardsFromJson(nlohmann::json::parse(text))) << text;
    // The lowest 32-bit number is still accepted, so the limit lies exactly between this value and
    // the one refused above.
    EXPECT_EQ(RewardsFromJson(nlohmann::json::parse(R"([{"rewardType":1,"quanity":-2147483648}])")),
              (std::vector<Reward>{{RT::Gold, INT32_MIN}}));
}

}  // namespace
}  // namespace nebrix
