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
#include "scenes/GameTableBuilder.h"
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

// Buttons call the live singleton at press time, so a stale pointer can never be called.
template <class T, class Fn>
void Bind(platform::Button* button, Fn fn) {
    button->AddListener([fn] { fn(T::Instance()); });
}

platform::Text* Label(GameObject* parent, std::string name, std::string text, float size, float x,
                      float y, float w, float h) {
    platform::Text* t = AddText(std::move(name), parent, std::move(text), size, x, y, w, h);
    t->raycastTarget = false;
    return t;
}

platform::TemplatePtr MakeGoldFxPrefab() {
    return platform::Template::Make("GoldFx", [](GameObject* parent) {
        GameObject* root = Node("GoldFx", parent, 0, 0, 200, 60);
        platform::Text* txt = Label(root, "Gold", "+0", 44, 0, 0, 200, 60);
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
        Label(panel, std::string(names[i]) + "Caption", names[i], 36, -120, y, 220, 50)->align =
            platform::TextAlign::Left;
        platform::Text* value = Label(panel, names[i], "0", 36, 150, y, 220, 50);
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
    Label(win->gameObject(), "Title", "LEVEL COMPLETE", 60, 0, 290, 700, 80)->bold = true;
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
    Label(lose->gameObject(), "Title", "LEVEL FAILED", 60, 0, 240, 700, 80)->bold = true;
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
    Label(panel->gameObject(), "Title", "OUT OF MOVES", 44, 0, 105, 600, 60)->bold = true;
    platform::Button* buy =
        AddButton("ButtonAddMoreCard", panel->gameObject(), "button_green", "", -150, 0, 280, 110);
    Label(buy->gameObject(), "Caption", "+3 CARDS", 34, 0, 26, 260, 44)->bold = true;
    auto* display = buy->gameObject()->AddComponent<AddMoreCard>();
    display->goldTxt = Label(buy->gameObject(), "Gold", "500", 30, -40, -22, 160, 40);
    display->timesTxt = Label(buy->gameObject(), "Times", "3", 30, 90, -22, 80, 40);
    Bind<GameController>(buy, [](GameController* c) { c->ClickButtonAddMoreCard(); });
    ui->buttonAddMoreCard = buy->gameObject();
    platform::Button* video =
        AddButton("ButtonWatchAds", panel->gameObject(), "button_blue", "", 150, 0, 280, 110);
    Label(video->gameObject(), "Caption", "+10 CARDS", 34, 0, 26, 260, 44)->bold = true;
    Label(video->gameObject(), "Note", "WATCH A VIDEO", 26, 0, -22, 260, 40);
    Bind<GameController>(video, [](GameController* c) { c->ClickButtonWatchAdsToGet10Card(); });
    Bind<GameUIController>(
        AddButton("ButtonGiveUp", panel->gameObject(), "button_red", "HOME", 0, -100, 240, 70),
        [](GameUIController* c) { c->LoadHome(); });
    panel->gameObject()->SetActive(false);
    ui->outOfMove = panel->gameObject();
}

void BuildBoosters(GameObject* hud) {
    GameObject* node = Node("ExtendBoosterController", hud, 0, 0, 0, 0);
    auto* boosters = node->AddComponent<ExtendBoosterController>();
    auto button = [&](const char* name, const char* caption, float y) {
        GameObject* obj =
            AddButton(name, node, "button_blue", caption, -840, y, 200, 80)->gameObject();
        obj->SetActive(false);
        return Ref<GameObject>(obj);
    };
    boosters->boosterSee = button("BoosterSee", "SEE", 200);
    boosters->boosterClearBomb = button("BoosterClearBomb", "DEFUSE", 100);
    boosters->boosterUnlock = button("BoosterUnlock", "UNLOCK", 0);
    boosters->boosterClearUpDown = button("BoosterClearUpDown", "STOP", -100);
    auto icon = [&](const char* name, const char* sprite, float x) {
        GameObject* obj = AddImage(name, node, sprite, x, 470, 70, 70)->gameObject();
        obj->SetActive(false);
        return Ref<GameObject>(obj);
    };
    boosters->iconBoosterLucky = icon("IconBoosterLucky", "icon_lucky", -500);
    boosters->iconBoosterSee = icon("IconBoosterSee", "icon_see", -420);
    boosters->iconBoosterDouble = icon("IconBoosterDouble", "icon_double", -340);
}

GameObject* Notice(GameObject* parent, const char* name, PopupName popupName, const char* text,
                   void (Popup::*close)()) {
    platform::Image* panel = AddImage(name, parent, "panel", 0, 0, 700, 360);
    GameObject* obj = panel->gameObject();
    obj->AddComponent<PopupItem>()->popupName = popupName;
    obj->AddComponent<PopupOpenAnim>();
    Label(obj, "Text", text, 44, 0, 60, 640, 120)->bold = true;
    Bind<Popup>(AddButton("ButtonOk", obj, "button_green", "OK", 0, -100, 240, 90),
                [close](Popup* p) { (p->*close)(); });
    obj->SetActive(false);
    return obj;
}

void BuildPopups(GameObject* canvas) {
    GameObject* node = Node("Popup", canvas, 0, 0, 0, 0);
    auto* popup = node->AddComponent<Popup>();
    node->AddComponent<PopupController>();
    popup->listPopups.push_back(Notice(node, "NotEnoughGold", PopupName::NOTENOUGHGOLD,
                                       "NOT ENOUGH GOLD", &Popup::ClosePopupNotEnoughGold)
                                    ->GetComponent<PopupItem>());
    popup->listPopups.push_back(Notice(node, "NotEnoughCrystal", PopupName::NOTENOUGHCRYSTAL,
                                       "NOT ENOUGH CRYSTAL", &Popup::ClosePopupNotEnoughCrystal)
                                    ->GetComponent<PopupItem>());

    GameObject* confirmNode = Node("PopupConfirm", canvas, 0, 0, 0, 0);
    auto* confirm = confirmNode->AddComponent<PopupConfirm>();
    platform::Image* dialog = AddImage("Dialog", confirmNode, "panel", 0, 0, 760, 420);
    GameObject* dlg = dialog->gameObject();
    dlg->AddComponent<OpenAnim>();
    auto block = [&](const char* name, ConfirmType type, const char* text) {
        platform::Text* t = Label(dlg, name, text, 42, 0, 70, 700, 160);
        t->bold = true;
        auto* c = t->gameObject()->AddComponent<Confirm>();
        c->confirmType = type;
        t->gameObject()->SetActive(false);
        confirm->listComfirm.push_back(c);
    };
    block("ConfirmBuy", ConfirmType::BUY, "BUY THIS?");
    block("ConfirmWatchAds", ConfirmType::WATCHADS, "WATCH A VIDEO?");
    Bind<PopupConfirm>(AddButton("ButtonYes", dlg, "button_green", "YES", -160, -120, 260, 90),
                       [](PopupConfirm* c) { c->ClickYes(); });
    Bind<PopupConfirm>(AddButton("ButtonNo", dlg, "button_red", "NO", 160, -120, 260, 90),
                       [](PopupConfirm* c) { c->ClickNo(); });
    dlg->SetActive(false);
    confirm->popupConfirm = dlg;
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
    Label(hud, "LevelTxt", "LEVEL " + std::to_string(level), 48, 0, 480, 500, 70)->bold = true;
    platform::Button* home = AddButton("ButtonHome", hud, "button_round", "", 870, 470, 100, 100);
    AddImage("Icon", home->gameObject(), "icon_home", 0, 0, 64, 64)->raycastTarget = false;
    Bind<GameUIController>(home, [](GameUIController* c) { c->LoadHome(); });

    platform::Text* tut = Label(hud, "TutorialTxt", "TAP A CARD ONE ABOVE OR BELOW THE OPEN CARD",
                                40, 0, -470, 1500, 60);
    tut->bold = true;
    tut->gameObject()->SetActive(false);
    ui->tutorialTxt = tut->gameObject();

    platform::Button* undo =
        AddButton("ButtonReturnCard", hud, "button_blue", "", -55, -330, 220, 100);
    Label(undo->gameObject(), "Caption", "UNDO", 34, 0, 20, 200, 44)->bold = true;
    auto* price = undo->gameObject()->AddComponent<ReturnCard>();
    price->goldTxt = Label(undo->gameObject(), "Gold", "200", 30, 0, -24, 200, 40);
    Bind<GameUIController>(undo, [](GameUIController* c) { c->ClickButtonReturn(); });
    undo->gameObject()->SetActive(false);
    ui->buttonReturnCard = undo->gameObject();

    BuildBoosters(hud);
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

    platform::Image* pick = AddImage("RewardBonusController", hud, "panel", 0, 0, 900, 600);
    Label(pick->gameObject(), "Title", "CHOOSE YOUR REWARD", 52, 0, 220, 860, 80)->bold = true;
    pick->gameObject()->SetActive(false);
    ui->rewardBonusController = pick->gameObject();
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
    BuildPopups(canvas);
    platform::CreateObject("PoolController")->AddComponent<PoolController>();
}

void RegisterGameScene() {
    RegisterSections();
    platform::SceneManager::Register("Game", BuildGameScene);
}

}  // namespace nebrix
