/*
 * Checks the popup registry, the entrance animations and the confirm dialog on small hand-built
 * objects instead of a full scene. The registry tests list bare panels, open and close them by
 * name, and read the result from each panel's active flag or from the event log. A second fixture
 * adds panels that are built on first use, and a third sets up the confirm dialog with its blocks.
 * The order in which panels are listed matters throughout: it decides which duplicate opens and
 * the order in which shown popups are reported.
 */
#include "foundation/EventManager.h"
#include "screens/Confirm.h"
#include "screens/OpenAnim.h"
#include "screens/Popup.h"
#include "screens/PopupConfirm.h"
#include "screens/PopupItem.h"
#include "screens/PopupOpenAnim.h"
#include "support/TestWorld.h"

#include "platform/Debug.h"
#include "platform/EventLog.h"

#include <string>
#include <vector>

namespace nebrix {
namespace {

using platform::GameObject;

// A registry with the panels SHOP, QUEST, NOTENOUGHGOLD, NOTENOUGHCRYSTAL, BUYITEM and a second
// QUEST panel listed after the first.
class PopupWorld : public testing::TestWorld {
protected:
    // Each panel starts hidden and is stored at the same index in both lists, so Shown(2) speaks
    // of NOTENOUGHGOLD and Shown(5) of the second QUEST.
    PopupWorld() {
        platform::Engine::BuildScope scope;
        GameObject* root = platform::CreateObject("Popup");
        popup = root->AddComponent<Popup>();
        for (PopupName name : {PopupName::SHOP, PopupName::QUEST, PopupName::NOTENOUGHGOLD,
                               PopupName::NOTENOUGHCRYSTAL, PopupName::BUYITEM, PopupName::QUEST}) {
            GameObject* panel = platform::CreateObject(std::string(ToString(name)), root);
            panel->AddComponent<PopupItem>()->popupName = name;
            panel->SetActive(false);
            panels.push_back(panel);
            popup->listPopups.push_back(panel->GetComponent<PopupItem>());
        }
    }
    void SetUp() override {
        Frame();  // the registry starts
        // Throws away whatever was logged during setup, so a test reads only the events it caused.
        platform::EventLog::Drain();
    }
    // Reads the panel's own flag, which does not depend on whether the registry object above it is
    // active.
    bool Shown(int i) const { return panels[i]->activeSelf(); }
    // Turns popup events into short marks, such as SHOP+ for shown and SHOP- for hidden. Reading
    // empties the log, so a second call returns only what happened since.
    std::vector<std::string> PopupEvents() {
        std::vector<std::string> out;
        for (auto& e : platform::EventLog::Drain())
            if (e["type"] == "popup")
                out.push_back(e["name"].get<std::string>() + (e["shown"].get<bool>() ? "+" : "-"));
        return out;
    }

    Popup* popup = nullptr;
    std::vector<GameObject*> panels;  // in the order above
};

// The gold and crystal notices leave what is open in place, so three panels stand at once. Opening
// QUEST afterwards clears all three.
TEST_F(PopupWorld, OpeningANamedPopupHidesTheOthersButTheTwoNoticesOpenOnTop) {
    popup->OpenPopup(PopupName::SHOP);
    popup->OpenPopup(PopupName::NOTENOUGHGOLD);
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(Shown(2));
    popup->OpenPopup(PopupName::NOTENOUGHCRYSTAL);
    EXPECT_TRUE(Shown(0) && Shown(2) && Shown(3));
    popup->OpenPopup(PopupName::QUEST);
    EXPECT_FALSE(Shown(0) || Shown(2) || Shown(3));
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(popup->ShownPopups(), std::vector<PopupName>{PopupName::QUEST});
}

TEST_F(PopupWorld, TheFirstPanelListedUnderANameWinsAndDuplicatesStillClose) {
    popup->OpenPopup(PopupName::QUEST);
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(5));
    // The duplicate is switched on directly because opening by name reaches only the first panel.
    // Closing without a name must still hide both.
    panels[5]->SetActive(true);
    popup->ClosePopup();
    EXPECT_FALSE(Shown(1) || Shown(5));
}

// Opening a popup that is already shown is recorded as a hide and a show, not skipped. The hides
// follow the listed order, SHOP before NOTENOUGHGOLD.
TEST_F(PopupWorld, ShowAndHideChangesAreRecordedInOrder) {
    popup->OpenPopup(PopupName::SHOP);
    popup->OpenPopup(PopupName::NOTENOUGHGOLD);
    popup->OpenPopup(PopupName::SHOP);  // hides both, then shows the shop again
    EXPECT_EQ(PopupEvents(), (std::vector<std::string>{"SHOP+", "NOTENOUGHGOLD+", "SHOP-",
                                                       "NOTENOUGHGOLD-", "SHOP+"}));
}

// SPIN and BAG are not listed in this registry. Opening SPIN has already closed the shop by the
// time the lookup fails, so the player is left with no popup. Closing an unlisted name logs an
// error as well.
TEST_F(PopupWorld, AnUnregisteredNameLogsAnErrorAfterTheOthersHaveClosed) {
    std::vector<std::string> errors;
    int sink = platform::Debug::AddSink([&](platform::LogLevel lvl, std::string_view text) {
        if (lvl == platform::LogLevel::Error) errors.emplace_back(text);
    });
    popup->OpenPopup(PopupName::SHOP);
    popup->OpenPopup(PopupName::SPIN);
    popup->ClosePopup(PopupName::BAG);
    // The sink writes to a local vector by reference, so it has to be removed before the test
    // returns.
    platform::Debug::RemoveSink(sink);
    EXPECT_FALSE(Shown(0));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("SPIN"), std::string::npos);
    EXPECT_NE(errors[1].find("BAG"), std::string::npos);
}

// With the shop already open, asking for another tab takes away the gold notice but keeps the
// crystal one. The popup for a single item then opens over both without hiding them.
TEST_F(PopupWorld, OpenShopWhileShownOnlyHidesTheGoldNotice) {
    popup->OpenShop(ShopTab::WILD);
    popup->OpenPopup(PopupName::NOTENOUGHGOLD);
    popup->OpenPopup(PopupName::NOTENOUGHCRYSTAL);
    popup->OpenShop(ShopTab::ROCKET);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(Shown(3));
    popup->OpenPopupBuyItem(Types::RewardType::ItemSee);
    EXPECT_TRUE(Shown(0) && Shown(3) && Shown(4));
}

// An inactive registry ignores the open event, and activating it again restores the link. The
// event sent in between is lost, not kept for later.
TEST_F(PopupWorld, TheRegistryAnswersTheEventBusOnlyWhileShown) {
    EventManagerWithParam<PopupName>::CallEvent(GameEvent::OpenPopup, PopupName::SHOP);
    EXPECT_TRUE(Shown(0));
    EventManager::CallEvent(GameEvent::ClosePopup);
    EXPECT_FALSE(Shown(0));
    popup->gameObject()->SetActive(false);
    EventManagerWithParam<PopupName>::CallEvent(GameEvent::OpenPopup, PopupName::SHOP);
    EXPECT_FALSE(Shown(0));
    popup->gameObject()->SetActive(true);
    EventManagerWithParam<PopupName>::CallEvent(GameEvent::OpenPopup, PopupName::SHOP);
    EXPECT_TRUE(Shown(0));
}

TEST_F(PopupWorld, EntranceScalesFromHalfToOneOverBaseTimePlusStaggerWithInOutFlash) {
    auto* anim = panels[0]->AddComponent<PopupOpenAnim>();
    // The base time is 0.1 s and each step of stt adds 0.1 s, so 3 gives 0.4 s. The checks stand
    // on both sides of that end, at 0.38 s and 0.43 s.
    anim->stt = 3;                                      // 0.1 + 0.3 = 0.4 s
    auto* plain = panels[1]->AddComponent<OpenAnim>();  // 0.2 s
    popup->OpenPopup(PopupName::SHOP);
    // No frame has run since the popup was opened, so the half scale is set at once and the panel
    // is not seen at full size first.
    EXPECT_FLOAT_EQ(panels[0]->localScale.x, 0.5f);
    Advance(0.38);
    EXPECT_LT(panels[0]->localScale.x, 1.f);
    Advance(0.05);
    EXPECT_FLOAT_EQ(panels[0]->localScale.x, 1.f);

    popup->OpenPopup(PopupName::QUEST);
    EXPECT_FLOAT_EQ(panels[1]->localScale.y, 0.5f);
    Advance(0.22);
    EXPECT_FLOAT_EQ(panels[1]->localScale.y, 1.f);
    (void)plain;
}

// Reopening hides the panel and shows it again, which starts the animation from half scale even
// though it had finished.
TEST_F(PopupWorld, ReopeningAShownPopupReplaysItsEntrance) {
    panels[0]->AddComponent<PopupOpenAnim>();
    popup->OpenPopup(PopupName::SHOP);
    Advance(0.5);
    ASSERT_FLOAT_EQ(panels[0]->localScale.x, 1.f);
    popup->OpenPopup(PopupName::SHOP);
    EXPECT_FLOAT_EQ(panels[0]->localScale.x, 0.5f);
}

// SHOP listed, then SPIN and BAG made only when first asked for, then NOTENOUGHGOLD.
class DeferredPopupWorld : public testing::TestWorld {
protected:
    // AddDeferred is called between the two direct panels, and that position is the place its
    // popups must take later. The names are given up front so the registry knows them before they
    // exist.
    DeferredPopupWorld() {
        platform::Engine::BuildScope scope;
        root = platform::CreateObject("Popup");
        popup = root->AddComponent<Popup>();
        Panel(PopupName::SHOP);
        popup->AddDeferred({PopupName::SPIN, PopupName::BAG}, [this](Popup&) {
            // Counts the runs of the builder. One run makes both popups, so asking for either must
            // be enough and the count must never pass 1.
            ++builds;
            Panel(PopupName::SPIN);
            Panel(PopupName::BAG);
        });
        Panel(PopupName::NOTENOUGHGOLD);
    }
    void SetUp() override { Frame(); }
    // Adds the panel at the end of the list, also when called from the builder. Moving late panels
    // to their reserved place is therefore the registry's work.
    void Panel(PopupName name) {
        GameObject* panel = platform::CreateObject(std::string(ToString(name)), root);
        panel->AddComponent<PopupItem>()->popupName = name;
        panel->SetActive(false);
        popup->listPopups.push_back(panel->GetComponent<PopupItem>());
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> out;
        for (const auto& item : popup->listPopups) out.emplace_back(ToString(item->popupName));
        return out;
    }

    GameObject* root = nullptr;
    Popup* popup = nullptr;
    int builds = 0;
};

// Opening BAG runs the builder, which also makes SPIN. The list then reads SHOP, SPIN, BAG,
// NOTENOUGHGOLD, although the builder appended its two after NOTENOUGHGOLD.
TEST_F(DeferredPopupWorld, APopupIsMadeOnceWhenFirstOpenedAndTakesItsListedPlace) {
    popup->ClosePopup(PopupName::SPIN);  // nothing to hide: nothing is made
    popup->OpenPopup(PopupName::SHOP);
    EXPECT_EQ(builds, 0);
    popup->OpenPopup(PopupName::BAG);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"SHOP", "SPIN", "BAG", "NOTENOUGHGOLD"}));
    EXPECT_EQ(popup->ShownPopups(), std::vector<PopupName>{PopupName::BAG});
    // A panel made this late must already be awake when the opening call returns, without waiting
    // for a frame.
    EXPECT_TRUE(popup->listPopups[2]->isAwake());
    // SPIN exists by now, so it opens without a second build and replaces BAG, while the gold
    // notice opens on top of it.
    popup->OpenPopup(PopupName::SPIN);
    popup->OpenPopup(PopupName::NOTENOUGHGOLD);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(popup->ShownPopups(),
              (std::vector<PopupName>{PopupName::SPIN, PopupName::NOTENOUGHGOLD}));
}

class ConfirmWorld : public testing::TestWorld {
protected:
    // Two BUY blocks stand around one WATCHADS block, so showing a kind has to go through the
    // whole list and not stop at the first match.
    ConfirmWorld() {
        platform::Engine::BuildScope scope;
        GameObject* root = platform::CreateObject("PopupConfirm");
        confirm = root->AddComponent<PopupConfirm>();
        dialog = platform::CreateObject("Dialog", root);
        dialog->SetActive(false);
        confirm->popupConfirm = dialog;
        for (ConfirmType t : {ConfirmType::BUY, ConfirmType::WATCHADS, ConfirmType::BUY}) {
            GameObject* block = platform::CreateObject("Block", dialog);
            block->AddComponent<Confirm>()->confirmType = t;
            blocks.push_back(block);
            confirm->listComfirm.push_back(block->GetComponent<Confirm>());
        }
    }
    PopupConfirm* confirm = nullptr;
    GameObject* dialog = nullptr;
    std::vector<GameObject*> blocks;
};

// A second request without closing the first must hide the blocks of the old kind as well as show
// those of the new one.
TEST_F(ConfirmWorld, ARequestShowsOnlyTheBlocksOfItsKind) {
    confirm->ShowPopupConfirm([] {}, ConfirmType::WATCHADS, "Watch a video for 10 more cards?");
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_FALSE(blocks[0]->activeSelf());
    EXPECT_TRUE(blocks[1]->activeSelf());
    EXPECT_FALSE(blocks[2]->activeSelf());
    confirm->ShowPopupConfirm([] {}, ConfirmType::BUY, "");
    EXPECT_TRUE(blocks[0]->activeSelf());
    EXPECT_FALSE(blocks[1]->activeSelf());
    EXPECT_TRUE(blocks[2]->activeSelf());
}

// The stored action survives both answers. No hides the dialog without running it, and after Yes
// has run it once, a further Yes runs it again.
TEST_F(ConfirmWorld, YesRunsTheStoredActionEveryTimeAndNoNever) {
    confirm->ClickYes();  // nothing stored: the dialog stays as it is
    int runs = 0;
    confirm->ShowPopupConfirm([&] { ++runs; }, ConfirmType::BUY, "Buy 1 Rocket for 300 gold?");
    confirm->ClickNo();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(dialog->activeSelf());
    // Shows the dialog directly instead of through a new request, so the action that runs next can
    // only be the one stored before.
    dialog->SetActive(true);
    confirm->ClickYes();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(dialog->activeSelf());
    dialog->SetActive(true);
    confirm->ClickYes();
    EXPECT_EQ(runs, 2);
}

// Without an action, Yes neither runs nor hides anything, so a dialog that was shown some other
// way stays open.
TEST_F(ConfirmWorld, YesWithNoStoredActionLeavesTheDialogOpen) {
    dialog->SetActive(true);
    confirm->ClickYes();
    EXPECT_TRUE(dialog->activeSelf());
}

}  // namespace
}  // namespace nebrix
