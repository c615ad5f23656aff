#include "scenes/GameScene.h"

#include "board/AddMoreCard.h"
#include "board/GameController.h"
#include "board/GameUIController.h"
#include "board/CardTemplates.h"
#include "board/GoldAdd.h"
#include "board/HudStatus.h"
#include "board/KeyboardPlay.h"
#include "board/ReturnCard.h"
#include "player/PlayerData.h"
#include "board/StarController.h"
#include "screens/TwinkleStar.h"
#include "board/TutorialGuide.h"
#include "board/WinLose.h"
#include "boosters/ExtendBoosterController.h"
#include "foundation/AutoRelease.h"
#include "foundation/PoolController.h"
#include "foundation/SoundManager.h"
#include "content/SpriteArt.h"
#include "screens/BackroundChange.h"
#include "scenes/AdPanels.h"
#include "scenes/BoosterWidgets.h"
#include "scenes/CommonPopups.h"
#include "scenes/DeferredPopups.h"
#include "scenes/GamePanels.h"
#include "scenes/GameTableBuilder.h"
#include "scenes/RewardPickPanel.h"
#include "scenes/ShopPopups.h"
#include "scenes/SceneKit.h"
#include "scenes/TeachPopups.h"
#include "scenes/Services.h"
#include "screens/ClosePopup.h"
#include "screens/Confirm.h"
#include "screens/OpenAnim.h"
#include "screens/Popup.h"
#include "screens/PopupConfirm.h"
#include "screens/PopupController.h"
#include "screens/PopupItem.h"
#include "screens/PopupOpenAnim.h"

#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/StateSections.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"

#include <string>
#include <vector>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;
using platform::Ref;

namespace {

platform::TemplatePtr MakeGoldFxPrefab() {
    return platform::Template::Make("GoldFx", [](GameObject* parent) {
        GameObject* root = Node("GoldFx", parent, 0, 0, 200, 60);
        // A dark plate under a bright fill with a black edge reads on the dark table and on a
        // white card alike; the group fades them together.
        root->AddComponent<platform::CanvasGroup>()->blocksRaycasts = false;
        platform::Image* plate = AddImage("Plate", root, "hint_tag", 0, 0, 190, 72);
        plate->color = platform::Color{0.03f, 0.02f, 0.12f, 0.72f};
        plate->raycastTarget = false;
        platform::Text* txt = AddLabel("Gold", root, "+0", 54, 0, 0, 220, 64);
        txt->bold = true;
        txt->color = platform::Color::Rgb255(255, 230, 96);
        txt->outline = platform::Color::Rgb255(12, 6, 30);
        root->AddComponent<GoldAdd>()->goldTxt = txt;
        root->AddComponent<AutoRelease>()->timeRelease = 1;
        return root;
    });
}

// Top bar, left to right: the gold the table pays and spends, the level, the play clock and the
// streak, then settings and the way home.
void BuildTopBar(GameObject* hud) {
    AddCounter(hud, "Gold", "icon_gold", DataType::Gold, -760, 480);
    int level = PlayerData::HasInstance() ? PlayerData::Instance()->player.level : 1;
    platform::Text* levelTitle =
        AddLabel("LevelTxt", hud, "LEVEL " + std::to_string(level), 52, 0, 480, 440, 70);
    levelTitle->bold = true;
    StyleText(levelTitle, TextLook::Gold);

    auto* status = hud->AddComponent<HudStatus>();
    platform::Image* clock = AddImage("Time", hud, "panel_small", 370, 476, 200, 88);
    clock->raycastTarget = false;
    AddLabel("Caption", clock->gameObject(), "TIME", 22, 0, 25, 180, 26)->color =
        platform::Color::Rgb255(170, 200, 255);
    platform::Text* time = AddLabel("TimeTxt", clock->gameObject(), "00:00", 38, 0, -13, 180, 44);
    time->bold = true;
    status->timeTxt = time;
    platform::Image* streak = AddImage("Streak", hud, "panel_small", 585, 476, 190, 88);
    streak->raycastTarget = false;
    AddLabel("Caption", streak->gameObject(), "STREAK", 22, 0, 25, 170, 26)->color =
        platform::Color::Rgb255(170, 200, 255);
    platform::Text* count = AddLabel("StreakTxt", streak->gameObject(), "x0", 38, 0, -13, 170, 44);
    count->bold = true;
    count->color = platform::Color::Rgb255(255, 214, 64);
    status->streakTxt = count;

    platform::Button* settings =
        AddButton("ButtonSetting", hud, "button_round", "", 755, 478, 96, 96);
    AddImage("Icon", settings->gameObject(), "icon_settings", 0, 0, 60, 60)->raycastTarget = false;
    Bind<Popup>(settings, [](Popup* p) {
        if (SoundManager::HasInstance())
            SoundManager::Instance()->PlaySound(SoundType::SoundName::ClickButton, 0.5f);
        p->OpenPopup(PopupName::SETTING);
    });
    platform::Button* home = AddButton("ButtonHome", hud, "button_round", "", 870, 478, 96, 96);
    AddImage("Icon", home->gameObject(), "icon_home", 0, 0, 60, 60)->raycastTarget = false;
    Bind<GameUIController>(home, [](GameUIController* c) { c->LoadHome(); });
    // Right of the waste pile, where the eye already is when no card seems to fit.
    platform::Button* hint = AddButton("ButtonHint", hud, "button_round", "", 330, -330, 110, 110);
    AddImage("Icon", hint->gameObject(), "icon_hint", 0, 0, 72, 72)->raycastTarget = false;
    Bind<GameController>(hint, [](GameController* c) {
        if (SoundManager::HasInstance())
            SoundManager::Instance()->PlaySound(SoundType::SoundName::ClickButton, 0.5f);
        c->ClickButtonHint();
    });
}

// The keyboard focus: a bright frame drawn above the table around the focused card.
void BuildKeyboardPlay(GameObject* hud) {
    auto* keys = hud->AddComponent<KeyboardPlay>();
    const float w = kCardWidth + 16, h = kCardHeight + 16;
    GameObject* ring = Node("FocusRing", hud, 0, 0, w, h);
    if (content::HasSprite("focus_ring")) {
        content::SpriteInfo size = content::SpriteSize("focus_ring");
        const float rw = float(size.width), rh = float(size.height);
        // A wider faint copy under the ring gives it a glow that reads on light and dark alike.
        platform::Image* glow = AddImage("Glow", ring, "focus_ring", 0, 0, rw * 1.08f, rh * 1.06f);
        glow->color = platform::Color{0.45f, 0.95f, 1.f, 0.55f};
        glow->raycastTarget = false;
        platform::Image* edge = AddImage("Ring", ring, "focus_ring", 0, 0, rw, rh);
        edge->color = platform::Color::Rgb255(150, 240, 255);
        edge->raycastTarget = false;
    } else {
        const platform::Color glow = platform::Color::Rgb255(90, 230, 255);
        const float t = 7;
        const float bars[][4] = {{0, (h - t) / 2, w, t},
                                 {0, -(h - t) / 2, w, t},
                                 {-(w - t) / 2, 0, t, h},
                                 {(w - t) / 2, 0, t, h}};
        for (const auto& b : bars) {
            platform::Image* bar = AddImage("Edge", ring, "", b[0], b[1], b[2], b[3]);
            bar->color = glow;
            bar->raycastTarget = false;
        }
    }
    ring->SetActive(false);
    keys->focusRing = ring;
    // Under the stack and the waste pile, clear of the tutorial line above it.
    platform::Text* hint = AddLabel("KeysHint", hud, "", 26, 0, -516, 1500, 36);
    hint->color = platform::Color::Rgb255(200, 225, 255);
    hint->outline = platform::Color{0.02f, 0.02f, 0.1f, 1.f};
    hint->gameObject()->SetActive(false);
    keys->keysHint = hint;
}

// Level 1's arrow and its line, between the board and the stack, drawn above the cards.
void BuildTutorialGuide(GameObject* hud) {
    auto* guide = hud->AddComponent<TutorialGuide>();
    platform::Image* arrow = AddImage("TutorialArrow", hud, "tutorial_arrow", 0, 0, 80, 96);
    arrow->raycastTarget = false;
    arrow->gameObject()->SetActive(false);
    guide->pointer = arrow->gameObject();
    platform::Image* plate = AddImage("TutorialBubble", hud, "hint_tag", 0, -125, 1240, 64);
    plate->raycastTarget = false;
    plate->color = platform::Color{0.03f, 0.02f, 0.12f, 0.82f};
    platform::Text* line = AddLabel("CoachTxt", plate->gameObject(), "", 36, 0, 0, 1200, 56);
    line->bold = true;
    line->color = platform::Color::Rgb255(255, 230, 120);
    guide->coachTxt = line;
    plate->gameObject()->SetActive(false);
    guide->bubble = plate->gameObject();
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
        auto* pop = star->gameObject()->AddComponent<OpenAnim>();
        pop->baseTime = 0.4f;
        // A star this small pops as well at twenty frames a second, so a table at rest draws
        // with the clock and the twinkles only.
        pop->drawStep = TwinkleStar::kStep;
        twinkle->stars.push_back(star->gameObject());
    }

    BuildTopBar(hud);

    platform::Text* tut = AddLabel(
        "TutorialTxt", hud, "TAP A CARD ONE ABOVE OR BELOW THE OPEN CARD", 40, 0, -470, 1500, 60);
    tut->bold = true;
    tut->gameObject()->SetActive(false);
    ui->tutorialTxt = tut->gameObject();
    BuildTutorialGuide(hud);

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

    BuildRewardPick(hud, ui);
    BuildKeyboardPlay(hud);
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

// The authored backdrop is the first of the art's numbered game backgrounds; later levels draw
// one of them at random.
void BuildBackground(GameObject* canvas) {
    std::vector<std::string> list;
    for (int i = 1; content::HasSprite("background_game_" + std::to_string(i)); ++i)
        list.push_back("background_game_" + std::to_string(i));
    if (list.empty()) list.push_back("background_game");
    platform::Image* bg = AddImage("Background", canvas, list.front(), 0, 0, 1920, 1080);
    bg->raycastTarget = false;
    auto* change = bg->gameObject()->AddComponent<BackroundChange>();
    change->listbackgroundMaterial = std::move(list);
    change->background = bg;
}

}  // namespace

static void BuildGameScene() {
    BuildPersistentServices();
    // The controller is made first so its start step (the level-1 hint, the clock) runs before the
    // table's: the first hint of the tutorial is sought before the stack exists.
    platform::CreateObject("GameController")->AddComponent<GameController>();
    GameObject* canvas = Canvas("Game");
    BuildBackground(canvas);
    GameObject* table = Node("Table", canvas, 0, 0, 1920, 1080);
    BuildGameTable(table);
    BuildHud(canvas);
    GameObject* popups = BuildPopupLayer(canvas);
    // The layer's own registry: it has not woken yet, so Instance would search every component.
    Popup* registry = popups->GetComponent<Popup>();
    // A table is dealt far more often than its shop, settings or rules are opened.
    DeferShopPopups(popups, registry);
    DeferPopup(popups, registry, {PopupName::SETTING}, [](GameObject* layer, Popup* reg) {
        BuildSettingsPopup(layer, reg);
        if (GameObject* settingsPopup = layer->Find("PopupSetting"))
            AddRulesButton(settingsPopup->Find("Panel"));
    });
    DeferPopup(popups, registry, {PopupName::HELP}, BuildHelpPopup);
    DeferPopup(popups, registry, {PopupName::NOTENOUGHGOLD, PopupName::NOTENOUGHCRYSTAL},
               BuildNotices);
    BuildNewCardIntro(popups, registry);
    BuildConfirmDialog(canvas);
    BuildRewardPopup(canvas);
    BuildNoAdsNotice(canvas);
    BuildSaveNotice(canvas);
    platform::CreateObject("PoolController")->AddComponent<PoolController>();
}

void RegisterGameScene() {
    RegisterSections();
    platform::SceneManager::Register("Game", BuildGameScene);
}

}  // namespace nebrix
