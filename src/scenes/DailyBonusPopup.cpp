/*
 * Builds the daily-bonus calendar as a grid of reward cells and connects it to its place on Home.
 * The reward table is loaded once, and each entry is copied into the DailyBonus component of one
 * cell, which also receives the cell's labels, icon and covers. The popup is left hidden and
 * listed in the registry; Home's button opens it by name, and the close button closes it the same
 * way.
 */
#include "scenes/DailyBonusPopup.h"

#include "rewards/DailyBonus.h"
#include "rewards/NoticeDailyBonus.h"
#include "scenes/SceneKit.h"
#include "screens/HomeButtonSlot.h"
#include "screens/Popup.h"
#include "screens/PopupItem.h"
#include "screens/PopupOpenAnim.h"

#include <string>
#include <vector>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

namespace {

// The grid must fit the 1300 x 680 "Days" node. Seven columns take 7 * 170 + 6 * 18 = 1298, and
// four rows take 4 * 150 + 3 * 16 = 648.
constexpr int kColumns = 7;
constexpr float kCellW = 170, kCellH = 150, kGapX = 18, kGapY = 16;

// Places a cell by its zero-based index, row by row from the top left, centred on `days`. Index 0
// lands at (-564, 249) and index 27 at (564, -249). The 1.5 in y centres exactly four rows, so
// another number of rows needs another value.
void AddCell(GameObject* days, int index, const Reward& reward) {
    const int col = index % kColumns, row = index / kColumns;
    const float x = (col - (kColumns - 1) / 2.f) * (kCellW + kGapX);
    const float y = (1.5f - row) * (kCellH + kGapY);
    // Every seventh day is the week's big one.
    const bool big = (index + 1) % kColumns == 0;
    GameObject* cell = AddImage("Day" + std::to_string(index + 1), days,
                                big ? "daily_cell_big" : "daily_cell", x, y, kCellW, kCellH)
                           ->gameObject();
    auto* day = cell->AddComponent<DailyBonus>();
    day->rewardType = reward.rewardType;
    day->quantity = reward.quanity;
    platform::Text* dayTxt = AddLabel("DayTxt", cell, "Day", 24, -4, 54, kCellW - 20, 32);
    dayTxt->bold = true;
    dayTxt->color = big ? platform::Color::Rgb255(255, 226, 140) : platform::Color::White();
    day->dayTxt = dayTxt;
    platform::Image* icon = AddImage("RewardSprite", cell, "icon_gold", -4, 0, 70, 70);
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    day->rewardSprite = icon;
    platform::Text* amount = AddLabel("QuantityTxt", cell, "x0", 28, -4, -46, kCellW - 20, 36);
    amount->bold = true;
    day->quantityTxt = amount;
    // The covers are as large as the cell and are added after the texts and icon, so they draw
    // over them. Both start hidden and take no raycasts, because the press belongs to the button
    // on the cell itself.
    platform::Image* active = AddImage("ActiveCover", cell, "daily_active", 0, 0, kCellW, kCellH);
    active->raycastTarget = false;
    active->gameObject()->SetActive(false);
    day->activeCover = active->gameObject();
    platform::Image* received =
        AddImage("ReceivedCover", cell, "daily_received", 0, 0, kCellW, kCellH);
    received->raycastTarget = false;
    received->gameObject()->SetActive(false);
    day->receivedCover = received->gameObject();
    auto* button = cell->AddComponent<platform::Button>();
    // No day can be pressed until its button is enabled; ClickReceive is reached through this
    // button.
    button->interactable = false;
    button->focusDefault = true;  // only the day that can be received takes the focus
    platform::Ref<DailyBonus> self(day);
    button->AddListener([self] {
        if (self) self->ClickReceive();
    });
}

}  // namespace

void BuildDailyBonusPopup(GameObject* popupLayer, Popup* registry) {
    RegisterDailyBonusSection();
    platform::Image* dim = AddDim("PopupDailyReward", popupLayer);
    GameObject* root = dim->gameObject();
    root->AddComponent<PopupItem>()->popupName = PopupName::DAILYREWARD;
    GameObject* p = AddImage("Panel", root, "panel", 0, -10, 1460, 960)->gameObject();
    p->AddComponent<PopupOpenAnim>();
    AddRibbon(p, "DAILY BONUS", 470, 640);
    AddLabel("Hint", p, "A new day opens 24 hours after the last one you received", 26, 0, 356,
             1200, 40)
        ->color = platform::Color::Rgb255(200, 215, 255);

    GameObject* days = Node("Days", p, 0, -40, 1300, 680);
    // The loop reads an entry for every index below kDays, so the table must hold at least that
    // many.
    const std::vector<Reward> table = DailyBonus::LoadTable();
    for (int i = 0; i < DailyBonus::kDays; ++i) AddCell(days, i, table[i]);

    platform::Button* close = AddButton("ButtonClose", p, "button_red", "X", 700, 430, 84, 84);
    Bind<Popup>(close, [](Popup* popup) { popup->ClosePopup(PopupName::DAILYREWARD); });

    // The Home place is optional. Without it the popup is still built and listed, but no button
    // here opens it. With it, the place is switched on and NoticeDailyBonus gets its badge.
    if (HomeButtonSlot* slot = HomeButtonSlot::Find("DailyBonus")) {
        slot->gameObject()->SetActive(true);
        slot->gameObject()->AddComponent<NoticeDailyBonus>()->notice = slot->badge;
        if (slot->button)
            Bind<Popup>(slot->button.get(),
                        [](Popup* popup) { popup->OpenPopup(PopupName::DAILYREWARD); });
    }
    root->SetActive(false);
    registry->listPopups.push_back(root->GetComponent<PopupItem>());
}

}  // namespace nebrix
