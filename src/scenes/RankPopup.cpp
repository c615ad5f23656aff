/*
 * Builds the ranking popup and leaves it hidden in the registry's list. Each pass of the tab loop
 * appends one RankTab and one board to the RankTabController, so an index names a tab together
 * with its board, and a press sends that same index to ClickTab. A board is a RankController with
 * a header line and a fixed set of hidden rows. The first tab is clicked only after both lists are
 * full.
 */
#include "scenes/RankPopup.h"

#include "online/RankController.h"
#include "online/RankItem.h"
#include "online/RankTab.h"
#include "online/RankTabController.h"
#include "scenes/SceneKit.h"
#include "screens/ClosePopup.h"
#include "screens/Popup.h"
#include "screens/PopupItem.h"
#include "screens/PopupOpenAnim.h"

#include "platform/CanvasGroup.h"

#include <string>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

namespace {

// Ten rows fill the panel: the last is centred at 150 - 9 * 60 = -390 and ends at -418, or -458 in
// the panel, whose edge is at -500. An eleventh would end at -518, outside it.
constexpr int kRows = 10;
// The distance between row centres; the plates are 56 high, which leaves 4 units between them.
constexpr float kRowHeight = 60;
constexpr float kFirstRowY = 150;

// Column centres, shared by the header and the rows.
constexpr float kRankX = -440, kAvatarX = -365, kNameX = -110, kLevelX = 165, kGoldX = 285,
                kScoreX = 420;

const platform::Color kMuted = platform::Color::Rgb255(170, 190, 230);

// Takes a zero-based index, while names, medals and the rank text count from 1. Index 2 gives
// "RankItem3" at y = 150 - 120 = 30, with the bronze plate and "rank_medal_3".
RankItem* Row(GameObject* content, int index) {
    static const char* kPlates[] = {"rank_row_gold", "rank_row_silver", "rank_row_bronze"};
    float y = kFirstRowY - index * kRowHeight;
    platform::Image* plate = AddImage("RankItem" + std::to_string(index + 1), content,
                                      index < 3 ? kPlates[index] : "rank_row", 0, y, 1000, 56);
    GameObject* row = plate->gameObject();
    auto* item = row->AddComponent<RankItem>();
    // The first three places wear a medal; their number is never shown.
    if (index < 3)
        AddImage("Medal", row, "rank_medal_" + std::to_string(index + 1), kRankX, 0, 58, 58)
            ->raycastTarget = false;
    platform::Text* rank =
        AddLabel("RankTxt", row, std::to_string(index + 1), 34, kRankX, 0, 90, 50);
    rank->bold = true;
    // Hidden in every row, places 4 to 10 included, so a number appears only once it is switched
    // on through rankTxt.
    rank->gameObject()->SetActive(false);
    item->rankTxt = rank;
    platform::Image* avatar = AddImage("Avatar", row, "avatar_default", kAvatarX, 0, 48, 48);
    avatar->raycastTarget = false;
    avatar->preserveAspect = true;
    item->avatar = avatar;
    platform::Text* name = AddLabel("PlayerName", row, "", 24, kNameX, 0, 440, 50);
    name->align = platform::TextAlign::Left;
    item->playerName = name;
    item->playerLevel = AddLabel("PlayerLevel", row, "-", 30, kLevelX, 0, 100, 50);
    platform::Text* gold = AddLabel("PlayerGold", row, "-", 30, kGoldX, 0, 140, 50);
    gold->color = platform::Color::Rgb255(255, 214, 110);
    item->playerGold = gold;
    // The star and the figure share one column: with its centre at 420 they stand at 370 and 440.
    // Both offsets follow kScoreX, so moving the column moves the pair.
    AddImage("StarIcon", row, "icon_star", kScoreX - 50, 0, 38, 38)->raycastTarget = false;
    platform::Text* score = AddLabel("PlayerScore", row, "0", 32, kScoreX + 20, 0, 110, 50);
    score->bold = true;
    score->align = platform::TextAlign::Left;
    item->playerScore = score;
    // A row starts hidden, so its placeholder dashes and zero stay out of sight until the row is
    // switched on.
    row->SetActive(false);
    return item;
}

// Makes one board, hidden, so that three of them can lie on the same spot of the panel. The rows
// are appended from first place down, which makes position n of listRankItem the row for place n +
// 1.
GameObject* Board(GameObject* panel, const char* name, LeaderTopType type) {
    GameObject* content = Node(name, panel, 0, -40, 1000, 640);
    content->AddComponent<platform::CanvasGroup>();
    auto* board = content->AddComponent<RankController>();
    board->leaderTopType = type;
    auto header = [&](const char* text, float x, float w) {
        platform::Text* t =
            AddLabel(std::string("Header") + text, content, text, 26, x, 215, w, 40);
        t->color = kMuted;
        t->bold = true;
    };
    header("RANK", kRankX, 110);
    header("PLAYER", kNameX, 440);
    header("LEVEL", kLevelX, 100);
    header("GOLD", kGoldX, 140);
    header("STARS", kScoreX, 160);
    for (int i = 0; i < kRows; ++i) board->listRankItem.push_back(Row(content, i));
    content->SetActive(false);
    return content;
}

}  // namespace

void BuildRankPopup(GameObject* popupLayer, Popup* registry) {
    platform::Image* dim = AddImage("PopupRank", popupLayer, "", 0, 0, 1920, 1080);
    // The tint of kPopupDim with an alpha of 0.6 instead of 0.74; AddDim would set the darker
    // value.
    dim->color = platform::Color{0.02f, 0.01f, 0.08f, 0.6f};
    GameObject* root = dim->gameObject();
    root->AddComponent<PopupItem>()->popupName = PopupName::RANK;
    platform::Image* panel = AddImage("Panel", root, "panel", 0, -10, 1120, 1000);
    GameObject* p = panel->gameObject();
    p->AddComponent<PopupOpenAnim>();
    AddRibbon(p, "RANKING", 490, 600);
    AddButton("ButtonClose", p, "button_red", "X", 520, 450, 84, 84)
        ->gameObject()
        ->AddComponent<ClosePopup>();

    auto* tabs = p->AddComponent<RankTabController>();
    struct TabSpec {
        const char* name;
        const char* caption;
        LeaderTopType type;
    };
    // Each name must begin with the three letters "Tab", because the board's name is cut from it
    // below.
    static constexpr TabSpec kTabs[] = {{"TabAllTime", "ALL TIME", LeaderTopType::Manualy},
                                        {"TabMonthly", "THIS MONTH", LeaderTopType::Monthly},
                                        {"TabDaily", "TODAY", LeaderTopType::Daily}};
    platform::Ref<RankTabController> controller(tabs);
    for (int i = 0; i < 3; ++i) {
        float x = (i - 1) * 330.f;
        // The built-in caption stays empty because the Active overlay has the full size of the
        // button; the visible caption is a separate label added after that overlay.
        platform::Button* button = AddButton(kTabs[i].name, p, "button_blue", "", x, 345, 310, 86);
        auto* tab = button->gameObject()->AddComponent<RankTab>();
        platform::Image* active =
            AddImage("Active", button->gameObject(), "button_orange", 0, 0, 310, 86);
        active->raycastTarget = false;
        active->gameObject()->SetActive(false);
        tab->active = active->gameObject();
        AddLabel("Caption", button->gameObject(), kTabs[i].caption, 34, 0, 2, 290, 60)->bold = true;
        button->AddListener([controller, i] {
            if (controller) controller->ClickTab(i);
        });
        tabs->listRankTab.push_back(tab);
        // Skips "Tab" by moving the pointer three characters on, so "TabMonthly" names its board
        // "Monthly".
        tabs->rankContent.push_back(Board(p, kTabs[i].name + 3, kTabs[i].type));
    }
    // Every visit opens on the all-time board.
    tabs->ClickTab(0);

    root->SetActive(false);
    registry->listPopups.push_back(root->GetComponent<PopupItem>());
}

}  // namespace nebrix
