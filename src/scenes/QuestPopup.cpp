/*
 * Builds the quest popup once, as a hidden tree, and hands its parts to a QuestController that
 * lives on a separate object. The controller receives the row template, the countdown text, one
 * QuestItem for each entry of the pool and, if Home has a place for it, the badge to light.
 * Presses travel the other way: the listeners hold a Ref to the controller or the row and test it
 * before calling in.
 */
#include "scenes/QuestPopup.h"

#include "rewards/QuestController.h"
#include "rewards/QuestItem.h"
#include "rewards/QuestLayout.h"
#include "scenes/SceneKit.h"
#include "screens/HomeButtonSlot.h"
#include "screens/Popup.h"
#include "screens/PopupItem.h"
#include "screens/PopupOpenAnim.h"

#include <string>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

namespace {

// Wraps the building of one row in a function of its parent. Each row it returns carries its own
// QuestLayout, whose fields point at widgets of that same row, so a widget added here needs its
// field set here too.
platform::TemplatePtr RowTemplate() {
    return platform::Template::Make("questLayoutPrefab", [](GameObject* parent) {
        GameObject* row = AddImage("QuestLayout", parent, "rank_row", 0, 0, 1040, 60)->gameObject();
        auto* layout = row->AddComponent<QuestLayout>();
        platform::Image* icon = AddImage("RewardIcon", row, "icon_gold", -470, 0, 50, 50);
        icon->raycastTarget = false;
        icon->preserveAspect = true;
        layout->rewardIcon = icon;
        platform::Text* amount = AddLabel("RewardQuantity", row, "x0", 24, -400, 0, 90, 40);
        amount->bold = true;
        amount->align = platform::TextAlign::Left;
        layout->rewardQuantityTxt = amount;
        platform::Text* title = AddLabel("QuestTitle", row, "", 26, -125, 0, 440, 44);
        title->align = platform::TextAlign::Left;
        layout->questTitle = title;
        AddImage("ProcessBg", row, "progress_bg", 200, 0, 220, 30)->raycastTarget = false;
        // Shares the centre of the track and is 4 units smaller each way (216 x 26 in 220 x 30),
        // which leaves a rim of 2 units around the bar.
        platform::Image* bar = AddImage("Process", row, "progress_fill", 200, 0, 216, 26);
        bar->raycastTarget = false;
        bar->fillMethod = platform::FillMethod::Horizontal;
        layout->process = bar;
        platform::Text* count = AddLabel("ProcessTxt", row, "0/1", 22, 200, 0, 200, 30);
        count->bold = true;
        layout->processTxt = count;
        platform::Button* claim =
            AddButton("BtnClaim", row, "button_green", "CLAIM", 420, 0, 150, 52);
        // The keys start on the first reward waiting (a claim shut until done takes no focus).
        claim->focusDefault = true;
        platform::Ref<QuestLayout> self(layout);
        claim->AddListener([self] {
            if (self) self->ClickClaim();
        });
        layout->btnClaim = claim;
        // Occupies exactly the place of the claim button (420, 0 at 150 x 52), so showing one
        // means hiding the other. A new row starts with the button.
        platform::Text* done = AddLabel("CompleteIcon", row, "RECEIVED", 24, 420, 0, 150, 52);
        done->bold = true;
        done->color = platform::Color::Rgb255(140, 235, 150);
        done->gameObject()->SetActive(false);
        layout->completeIcon = done->gameObject();
        return row;
    });
}

}  // namespace

void BuildQuestPopup(GameObject* popupLayer, Popup* registry) {
    platform::Image* dim = AddDim("PopupQuest", popupLayer);
    GameObject* root = dim->gameObject();
    root->AddComponent<PopupItem>()->popupName = PopupName::QUEST;
    // The rows sit close under the ribbon, the refresh row close under them.
    GameObject* p = AddImage("Panel", root, "panel", 0, 10, 1160, 960)->gameObject();
    p->AddComponent<PopupOpenAnim>();
    AddRibbon(p, "DAILY QUESTS", 470, 640);

    // Created without a parent, so hiding the popup's root does not switch the controller off with
    // it.
    auto* controller = platform::CreateObject("QuestController")->AddComponent<QuestController>();
    controller->questPopup = root;
    controller->questLayoutPrefab = RowTemplate();
    platform::Ref<QuestController> ctl(controller);

    platform::Button* close = AddButton("ButtonClose", p, "button_red", "X", 540, 430, 84, 84);
    close->AddListener([ctl] {
        if (ctl) ctl->ClosePopup();
    });
    platform::Text* timer =
        AddLabel("TimeRefreshTxt", p, "Refresh in 24:00:00", 30, -250, -405, 520, 50);
    timer->color = platform::Color::Rgb255(200, 215, 255);
    controller->timeRefreshTxt = timer;
    platform::Button* refresh =
        AddButton("ButtonRefresh", p, "button_orange", "NEW LIST", 300, -405, 360, 80);
    AddImage("VideoIcon", refresh->gameObject(), "icon_play", -128, 0, 44, 44)->raycastTarget =
        false;
    // The icon is centred at -128 and 44 wide, so its right edge is -106. On this 360-wide button
    // the caption then runs from -98 to 168. Moving or resizing the icon means changing this
    // number as well.
    CaptionRightOf(refresh, -106);
    refresh->focusDefault = true;  // with nothing to claim, a new list is what is left to do
    refresh->AddListener([ctl] {
        if (ctl) ctl->ClickButtonRefresh();
    });

    // These nodes only carry the pool's data: nothing is drawn on them here, so they can all sit
    // on one spot. They are named Quest0, Quest1 and so on, and listQuest keeps the order of the
    // pool.
    GameObject* content = Node("ListQuest", p, 0, 10, 1060, 680);
    int index = 0;
    for (const QuestSpec& spec : QuestController::LoadPool()) {
        GameObject* go = Node("Quest" + std::to_string(index++), content, 0, 0, 1040, 60);
        auto* q = go->AddComponent<QuestItem>();
        q->questType = spec.questType;
        q->target = spec.target;
        q->rewardType = spec.rewardType;
        q->rewardQuantity = spec.rewardQuantity;
        controller->listQuest.push_back(q);
    }

    // The Home place: a dot on its button while a reward waits.
    if (HomeButtonSlot* slot = HomeButtonSlot::Find("Quest")) {
        // Without a "Quest" slot this block is skipped: the popup is still built and registered,
        // but gets no badge and no opening button from here.
        slot->gameObject()->SetActive(true);
        controller->questNotice = slot->badge;
        if (slot->button)
            slot->button->AddListener([ctl] {
                if (ctl) ctl->OpenQuest();
            });
    }
    root->SetActive(false);
    registry->listPopups.push_back(root->GetComponent<PopupItem>());
}

}  // namespace nebrix
