#include "scenes/GameScene.h"

#include "board/AddMoreCard.h"
#include "board/GameController.h"
#include "board/GameUIController.h"
#include "board/GoldAdd.h"
#include "board/ReturnCard.h"
#include "screens/ConfettiBurst.h"
#include "player/PlayerData.h"
#include "board/StarController.h"
#include "board/WinLose.h"
#include "boosters/ExtendBoosterController.h"
#include "foundation/AutoRelease.h"
#include "foundation/PoolController.h"
#include "scenes/BoosterWidgets.h"
#include "scenes/CommonPopups.h"
#include "scenes/GameTableBuilder.h"
#include "scenes/RewardPickPanel.h"
#include "scenes/ShopPopups.h"
#include "scenes/SceneKit.h"
#include "scenes/Services.h"
#include "screens/ClosePopup.h"
#include "screens/Confirm.h"
#include "screens/OpenAnim.h"
#include "screens/Popup.h"
#include "screens/PopupConfirm.h"
#include "screens/PopupController.h"
#include "screens/PopupItem.h"
#include "screens/PopupOpenAnim.h"

#include "platform/Engine.h"
#include "platform/StateSections.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"

#include <string>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;
using platform::Ref;

namespace {

platform::TemplatePtr MakeGoldFxPrefab() {
    return platform::Template::Make("GoldFx", [](GameObject* parent) {
        GameObject* root = Node("GoldFx", parent, 0, 0, 200, 60);
        platform::Text* txt = AddLabel("Gold", root, "+0", 44, 0, 0, 200, 60);
        txt->bold = true;
        txt->color = platform::Color::Rgb255(255, 214, 64);
        txt->outline = platform::Color::Rgb255(40, 20, 0);
        root->AddComponent<GoldAdd>()->goldTxt = txt;
        root->AddComponent<AutoRelease>()->timeRelease = 1;
        return root;
    });
}

// The figures block of the win and lose panels.
WinLose* AddFigures(GameObject* panel) {
    auto* figures = panel->AddComponent<WinLose>();
    const char* names[] = {"LEVEL", "TIME", "GOLD", "BONUS", "TOTAL"};
    platform::Ref<platform::Text>* fields[] = {&figures->levelTxt, &figures->timeTxt,
                                               &figures->goldTxt, &figures->goldBonusTxt,
                                               &figures->totalGoldTxt};
    for (int i = 0; i < 5; ++i) {
        float y = 110 - 56 * i;
        AddLabel(std::string(names[i]) + "Caption", panel, names[i], 36, -120, y, 220, 50)->align =
            platform::TextAlign::Left;
        platform::Text* value = AddLabel(names[i], panel, "0", 36, 150, y, 220, 50);
        value->bold = true;
        value->align = platform::TextAlign::Right;
        *fields[i] = value;
    }
    return figures;
}

// A panel shown over a dimmed table that takes every press meant for what lies beneath.
platform::Image* ModalPanel(GameObject* hud, const std::string& name, float w, float h) {
    platform::Image* dim = AddImage(name, hud, "", 0, 0, 1920, 1080);
    dim->color = platform::Color{0.02f, 0.01f, 0.08f, 0.6f};
    return AddImage("Panel", dim->gameObject(), "panel", 0, 0, w, h);
}

void BuildWinLose(GameObject* hud, GameUIController* ui) {
    platform::Image* win = ModalPanel(hud, "WinPopup", 760, 700);
    win->gameObject()->AddComponent<OpenAnim>();
    AddLabel("Title", win->gameObject(), "LEVEL COMPLETE", 60, 0, 290, 700, 80)->bold = true;
    for (int i = 0; i < 3; ++i) {
        GameObject* star = AddImage("Star" + std::to_string(i + 1), win->gameObject(), "icon_star",
                                    -140 + 140 * i, 195, 110, 110)
                               ->gameObject();
        star->SetActive(false);
        ui->listStars.push_back(star);
    }
    AddFigures(win->gameObject());
    Bind<GameUIController>(
        AddButton("ButtonNext", win->gameObject(), "button_green", "NEXT", 0, -200, 300, 90),
        [](GameUIController* c) { c->ClickButtonNext(); });
    Bind<GameUIController>(
        AddButton("ButtonHome", win->gameObject(), "button_blue", "HOME", -200, -300, 240, 80),
        [](GameUIController* c) { c->LoadHome(); });
    Bind<GameUIController>(
        AddButton("ButtonReplay", win->gameObject(), "button_blue", "REPLAY", 200, -300, 240, 80),
        [](GameUIController* c) { c->Replay(); });
    win->gameObject()->parent()->SetActive(false);
    ui->winPopup = win->gameObject()->parent();

    platform::Image* lose = ModalPanel(hud, "LosePopup", 760, 620);
    lose->gameObject()->AddComponent<OpenAnim>();
    AddLabel("Title", lose->gameObject(), "LEVEL FAILED", 60, 0, 240, 700, 80)->bold = true;
    AddFigures(lose->gameObject());
    Bind<GameUIController>(
        AddButton("ButtonHome", lose->gameObject(), "button_blue", "HOME", -170, -220, 280, 90),
        [](GameUIController* c) { c->LoadHome(); });
    Bind<GameUIController>(
        AddButton("ButtonReplay", lose->gameObject(), "button_green", "REPLAY", 170, -220, 280, 90),
        [](GameUIController* c) { c->Replay(); });
    lose->gameObject()->parent()->SetActive(false);
    ui->losePopup = lose->gameObject()->parent();
}

void BuildOutOfMove(GameObject* hud, GameUIController* ui) {
    platform::Image* panel = AddImage("OutOfMove", hud, "panel", 600, -320, 640, 300);
    panel->gameObject()->AddComponent<OpenAnim>();
    AddLabel("Title", panel->gameObject(), "OUT OF MOVES", 44, 0, 105, 600, 60)->bold = true;
    platform::Button* buy =
        AddButton("ButtonAddMoreCard", panel->gameObject(), "button_green", "", -150, 0, 280, 110);
    AddLabel("Caption", buy->gameObject(), "+3 CARDS", 34, 0, 26, 260, 44)->bold = true;
    auto* display = buy->gameObject()->AddComponent<AddMoreCard>();
    display->goldTxt = AddLabel("Gold", buy->gameObject(), "500", 30, -40, -22, 160, 40);
    display->timesTxt = AddLabel("Times", buy->gameObject(), "3", 30, 90, -22, 80, 40);
    Bind<GameController>(buy, [](GameController* c) { c->ClickButtonAddMoreCard(); });
    ui->buttonAddMoreCard = buy->gameObject();
    platform::Button* video =
        AddButton("ButtonWatchAds", panel->gameObject(), "button_blue", "", 150, 0, 280, 110);
    AddLabel("Caption", video->gameObject(), "+10 CARDS", 34, 0, 26, 260, 44)->bold = true;
    AddLabel("Note", video->gameObject(), "WATCH A VIDEO", 26, 0, -22, 260, 40);
    Bind<GameController>(video, [](GameController* c) { c->ClickButtonWatchAdsToGet10Card(); });
    Bind<GameUIController>(
        AddButton("ButtonGiveUp", panel->gameObject(), "button_red", "HOME", 0, -100, 240, 70),
        [](GameUIController* c) { c->LoadHome(); });
    panel->gameObject()->SetActive(false);
    ui->outOfMove = panel->gameObject();
}

void BuildHud(GameObject* canvas) {
    GameObject* hud = Node("Hud", canvas, 0, 0, 1920, 1080);
    auto* ui = hud->AddComponent<GameUIController>();

    GameObject* stars = Node("Stars", hud, 0, 0, 0, 0);
    auto* twinkle = stars->AddComponent<StarController>();
    const float at[][2] = {{-880, 340}, {-620, 300},  {780, 400},
                           {880, 150},  {-900, -380}, {700, -450}};
    for (int i = 0; i < 6; ++i) {
        platform::Image* star =
            AddImage("Star" + std::to_string(i), stars, "icon_star", at[i][0], at[i][1], 28, 28);
        star->raycastTarget = false;
        star->gameObject()->AddComponent<OpenAnim>()->baseTime = 0.4f;
        twinkle->stars.push_back(star->gameObject());
    }

    // Top bar: the gold the table pays and spends, the level, and the way home.
    AddCounter(hud, "Gold", "icon_gold", DataType::Gold, -760, 480);
    int level = PlayerData::HasInstance() ? PlayerData::Instance()->player.level : 1;
    AddLabel("LevelTxt", hud, "LEVEL " + std::to_string(level), 48, 0, 480, 500, 70)->bold = true;
    platform::Button* home = AddButton("ButtonHome", hud, "button_round", "", 870, 470, 100, 100);
    AddImage("Icon", home->gameObject(), "icon_home", 0, 0, 64, 64)->raycastTarget = false;
    Bind<GameUIController>(home, [](GameUIController* c) { c->LoadHome(); });

    platform::Text* tut = AddLabel(
        "TutorialTxt", hud, "TAP A CARD ONE ABOVE OR BELOW THE OPEN CARD", 40, 0, -470, 1500, 60);
    tut->bold = true;
    tut->gameObject()->SetActive(false);
    ui->tutorialTxt = tut->gameObject();

    platform::Button* undo =
        AddButton("ButtonReturnCard", hud, "button_blue", "", -55, -330, 220, 100);
    AddLabel("Caption", undo->gameObject(), "UNDO", 34, 0, 20, 200, 44)->bold = true;
    auto* price = undo->gameObject()->AddComponent<ReturnCard>();
    price->goldTxt = AddLabel("Gold", undo->gameObject(), "200", 30, 0, -24, 200, 40);
    Bind<GameUIController>(undo, [](GameUIController* c) { c->ClickButtonReturn(); });
    undo->gameObject()->SetActive(false);
    ui->buttonReturnCard = undo->gameObject();

    BuildInGameBoosters(hud);
    BuildOutOfMove(hud, ui);

    GameObject* fx = Node("FxGold", hud, 0, 0, 0, 0);
    ui->fxParent = fx;
    ui->goldfxPrefab = MakeGoldFxPrefab();

    BuildWinLose(hud, ui);

    GameObject* confetti = Node("FxConfeti", hud, 0, 0, 0, 0);
    const platform::Color colours[] = {{1.f, 0.82f, 0.25f, 1},
                                       {0.35f, 0.85f, 1.f, 1},
                                       {1.f, 0.4f, 0.7f, 1},
                                       {0.55f, 1.f, 0.5f, 1},
                                       {0.75f, 0.55f, 1.f, 1}};
    for (int i = 0; i < 48; ++i) {
        float x = -900 + static_cast<float>((i * 389) % 1800);
        float y = 300 + static_cast<float>((i * 211) % 480);
        platform::Image* piece = AddImage("Piece", confetti, "confetti", x, y, 26, 16);
        piece->color = colours[i % 5];
        piece->raycastTarget = false;
        piece->gameObject()->localEulerAngles.z = static_cast<float>((i * 53) % 360);
    }
    confetti->AddComponent<ConfettiBurst>();
    confetti->SetActive(false);
    ui->fxConfeti = confetti;

    ui->rewardBonusController = BuildRewardPick(hud);
}

void RegisterSections() {
    platform::StateSections::AddSection(20, "game", []() -> std::optional<nlohmann::ordered_json> {
        if (!GameController::HasInstance()) return std::nullopt;
        const GameController* g = GameController::Instance();
        return nlohmann::ordered_json{{"gameState", int(g->gameState)},
                                      {"winTreak", g->winTreak},
                                      {"timePlay", g->timePlay},
                                      {"baseGoldReward", g->baseGoldReward},
                                      {"goldGetInGame", g->goldGetInGame},
                                      {"goldBonusGetInGame", g->goldBonusGetInGame},
                                      {"timesAddMoreCard", g->timesAddMoreCard},
                                      {"timesReturnCard", g->timesReturnCard},
                                      {"showingHint", g->showingHint},
                                      {"timeBetweenHint", g->timeBetweenHint},
                                      {"isTutorial", g->isTutorial}};
    });
    platform::StateSections::AddSection(
        40, "popups", []() -> std::optional<nlohmann::ordered_json> {
            // A scene without a registry has no popup open.
            nlohmann::ordered_json names = nlohmann::ordered_json::array();
            if (!Popup::HasInstance()) return names;
            for (PopupName name : Popup::Instance()->ShownPopups())
                names.push_back(std::string(ToString(name)));
            return names;
        });
}

}  // namespace

static void BuildGameScene() {
    BuildPersistentServices();
    // The controller is made first so its start step (the level-1 hint, the clock) runs before the
    // table's: the first hint of the tutorial is sought before the stack exists.
    platform::CreateObject("GameController")->AddComponent<GameController>();
    GameObject* canvas = Canvas("Game");
    AddImage("Background", canvas, "background_game", 0, 0, 1920, 1080)->raycastTarget = false;
    GameObject* table = Node("Table", canvas, 0, 0, 1920, 1080);
    BuildGameTable(table);
    BuildHud(canvas);
    GameObject* popups = BuildPopupLayer(canvas);
    BuildShopPopups(popups, Popup::Instance());
    BuildNotices(popups, Popup::Instance());
    BuildConfirmDialog(canvas);
    BuildRewardPopup(canvas);
    platform::CreateObject("PoolController")->AddComponent<PoolController>();
}

void RegisterGameScene() {
    RegisterSections();
    platform::SceneManager::Register("Game", BuildGameScene);
}

}  // namespace nebrix
