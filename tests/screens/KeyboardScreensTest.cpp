// Home, its popups and the end panels driven from the keyboard alone, through the engine's input.

#include "board/TableWorld.h"

#include "board/GameController.h"
#include "board/GameUIController.h"
#include "rewards/QuestController.h"
#include "rewards/QuestItem.h"
#include "rewards/RewardBonusController.h"
#include "screens/HomeButtonSlot.h"
#include "screens/PopupConfirm.h"
#include "boosters/BoosterSelect.h"
#include "screens/Popup.h"
#include "screens/PopupItem.h"
#include "shop/TabController.h"

#include "platform/Clickable.h"
#include "platform/FocusManager.h"
#include "platform/Toggle.h"

#include <string>

namespace nebrix::testing {
namespace {

using platform::GameObject;
using platform::Key;

class KeyboardScreens : public TableWorld {
protected:
    void OpenHome() {
        RegisterAllScenes();
        BuildPersistentServices();
        PlayerData::Instance()->player.itemSee = 1;
        platform::LoadScene("Home");
        Frame();
        Frame();
    }
    void Press(Key k) {
        engine().PostKeyDown(k);
        Frame();
    }
    platform::Clickable* Focused() { return engine().focus().Focused(); }
    std::string FocusName() { return Focused() ? Focused()->gameObject()->name : ""; }
    bool FocusIn(PopupName name) {
        return Focused() && Focused()->gameObject()->IsChildOf(
                                Popup::Instance()->dicPopups.at(name)->gameObject());
    }
    std::vector<PopupName> Shown() { return Popup::Instance()->ShownPopups(); }
};

TEST_F(KeyboardScreens, EveryShopPageStartsTheFocusOnItsFirstOffer) {
    OpenHome();
    Press(Key::Tab);  // the keys are in use: a popup shows its focus as it opens
    ASSERT_EQ(FocusName(), "Play");
    const struct {
        ShopTab tab;
        size_t page;
    } pages[] = {{ShopTab::SALE, 0},
                 {ShopTab::CRYSTAL, 1},
                 {ShopTab::WILD, 2},
                 {ShopTab::ROCKET, 3},
                 {ShopTab::NEBRIX, 4}};
    for (const auto& p : pages) {
        SCOPED_TRACE(int(p.tab));
        Popup::Instance()->OpenShop(p.tab);
        Frame();
        ASSERT_NE(Focused(), nullptr);
        GameObject* page = TabController::Instance()->listTabContents[p.page].get();
        EXPECT_EQ(FocusName(), "ButtonBuy");
        EXPECT_TRUE(Focused()->gameObject()->IsChildOf(page));
        Press(Key::Escape);
        Frame();
        EXPECT_TRUE(Shown().empty());
    }
    // The popup that offers the one item the player lacks starts on its first offer as well.
    Popup::Instance()->OpenPopupBuyItem(Types::RewardType::ItemLucky);
    Frame();
    EXPECT_EQ(FocusName(), "ButtonBuy");
    EXPECT_TRUE(FocusIn(PopupName::BUYITEM));
}

// A popup that hands something out starts the keys on what can be taken, not on its close X.
TEST_F(KeyboardScreens, RewardPopupsStartTheFocusOnWhatCanBeTaken) {
    OpenHome();
    Press(Key::Tab);
    // Opened from its Home button, as the player opens it.
    auto openedOn = [&](const char* place, PopupName name) {
        HomeButtonSlot::Find(place)->button->OnPointerClick();
        Advance(0.5);  // past the opening animation
        EXPECT_TRUE(FocusIn(name)) << place;
        std::string at = FocusName();
        Press(Key::Escape);
        Frame();
        return at;
    };
    const struct {
        const char* place;
        PopupName popup;
        const char* focus;
    } fresh[] = {
        {"Quest", PopupName::QUEST, "ButtonRefresh"},  // nothing done yet: a new list is left
        {"TimedBonus", PopupName::B0NUS, "ButtonReceive"},
        {"DailyBonus", PopupName::DAILYREWARD, "Day1"},
    };
    for (const auto& f : fresh) EXPECT_EQ(openedOn(f.place, f.popup), f.focus) << f.place;

    // A quest done further down the list: its CLAIM comes first.
    QuestController* quests = platform::FindObjectOfType<QuestController>();
    ASSERT_NE(quests, nullptr);
    std::vector<QuestItem*> shown;
    for (auto& q : quests->listQuest)
        if (q && q->gameObject()->activeSelf()) shown.push_back(q.get());
    ASSERT_GE(shown.size(), 3u);
    PlayerData::Instance()->UpdateQuest(shown[2]->questType, shown[2]->target);
    HomeButtonSlot::Find("Quest")->button->OnPointerClick();
    Advance(0.5);
    ASSERT_NE(Focused(), nullptr);
    EXPECT_EQ(FocusName(), "BtnClaim");
    EXPECT_TRUE(Focused()->gameObject()->IsChildOf(shown[2]->gameObject()));
}

TEST_F(KeyboardScreens, HomeAndItsPopupsArePlayedWithKeysAlone) {
    OpenHome();
    Press(Key::Tab);
    EXPECT_EQ(FocusName(), "Play");
    Press(Key::Enter);
    Frame();
    ASSERT_EQ(Shown(), std::vector<PopupName>{PopupName::SELECTLEVEL});
    EXPECT_EQ(FocusName(), "ButtonPlay");  // the popup's own Play, at once
    EXPECT_TRUE(FocusIn(PopupName::SELECTLEVEL));

    // Up reaches the booster toggles; Space takes the See item along.
    BoosterSelect* see = nullptr;
    for (auto* s : engine().FindObjectsOfType<BoosterSelect>())
        if (s->itemType == ItemType::See) see = s;
    ASSERT_NE(see, nullptr);
    for (int i = 0; i < 6 && Focused() != see->m_Toggle.get(); ++i)
        Press(i < 1 ? Key::Up : Key::Left);
    ASSERT_EQ(Focused(), see->m_Toggle.get());
    Press(Key::Space);
    EXPECT_TRUE(see->m_Toggle->isOn());
    EXPECT_EQ(PlayerData::Instance()->player.itemSee, 0);

    // Every widget Tab visits is the popup's; Escape closes it and the focus is back on Play.
    for (int i = 0; i < 8; ++i) {
        Press(Key::Tab);
        EXPECT_TRUE(FocusIn(PopupName::SELECTLEVEL)) << FocusName();
    }
    Press(Key::Escape);
    Frame();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(FocusName(), "Play");

    // The settings popup, then a notice over the shop: Escape takes the top one first.
    Popup::Instance()->OpenShop(ShopTab::SALE);
    Popup::Instance()->OpenPopup(PopupName::NOTENOUGHGOLD);
    Frame();
    EXPECT_TRUE(FocusIn(PopupName::NOTENOUGHGOLD));
    Press(Key::Escape);
    Frame();
    EXPECT_EQ(Shown(), std::vector<PopupName>{PopupName::SHOP});
    EXPECT_TRUE(FocusIn(PopupName::SHOP));
    Press(Key::Escape);
    EXPECT_TRUE(Shown().empty());
}

// Each popup dims the whole scene: a press beside its panel, and the keyboard focus, never reach
// what lies beneath.
TEST_F(KeyboardScreens, EveryPopupKeepsPressesAndTheFocusToItself) {
    for (const char* scene : {"Home", "Game"}) {
        SCOPED_TRACE(scene);
        OpenHome();
        if (std::string(scene) == "Game") StartLevel({{.number = 6}}, {{.number = 9}});
        for (const auto& item : Popup::Instance()->listPopups) {
            SCOPED_TRACE(std::string(ToString(item->popupName)));
            Popup::Instance()->ClosePopup();
            Popup::Instance()->OpenPopup(item->popupName);
            Frame();
            std::vector<platform::Clickable*> widgets = engine().focus().Reachable();
            EXPECT_FALSE(widgets.empty());
            for (platform::Clickable* w : widgets)
                EXPECT_TRUE(w->gameObject()->IsChildOf(item->gameObject()))
                    << w->gameObject()->name;
            EXPECT_EQ(engine().ClickableAt({-950, -530}), nullptr);
        }
        Popup::Instance()->ClosePopup();
    }
}

TEST_F(KeyboardScreens, TheVideoOffersOfTheTableSayWhatTheyGive) {
    StartLevel({{.number = 6}}, {{.number = 9}});
    GameController::Instance()->ClickButtonWatchAdsToGet10Card();
    EXPECT_EQ(PopupConfirm::Instance()->questionTxt->text, "Watch a video for 10 more cards?");
    PopupConfirm::Instance()->ClickNo();
    GameUIController::Instance()->OpenRewardBonus();
    Frame();
    GameUIController::Instance()
        ->rewardBonusController->GetComponent<RewardBonusController>()
        ->ClickButtonAdsGetAll();
    EXPECT_EQ(PopupConfirm::Instance()->questionTxt->text, "Watch a video for 3 more picks?");
}

// b0 alone on the board, a 5 on the waste: playing it wins the level.
TEST_F(KeyboardScreens, TheWinPanelShowsTheFocusOnNextAndEnterTakesIt) {
    StartLevel({{.number = 6, .x = 0, .y = 100}}, {{.number = 9}, {.number = 5}});
    Press(Key::Right);
    Press(Key::Enter);
    Advance(1.5);
    GameUIController* ui = GameUIController::Instance();
    ASSERT_TRUE(ui->winPopup->activeInHierarchy());
    ASSERT_NE(Focused(), nullptr);
    EXPECT_EQ(FocusName(), "ButtonNext");
    GameObject* ring = nullptr;
    for (GameObject* r : engine().Roots())
        if (r->name == "UiFocusRing") ring = r;
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeSelf());
    Press(Key::Enter);
    Frame();
    EXPECT_EQ(engine().scenes().ActiveSceneName(), "Home");
}

}  // namespace
}  // namespace nebrix::testing
