#include "scenes/PlatformButtons.h"
#include "scenes/AdPanels.h"
#include "scenes/BoosterWidgets.h"
#include "scenes/BagPopup.h"
#include "scenes/BonusPopup.h"
#include "scenes/CommonPopups.h"
#include "scenes/DailyBonusPopup.h"
#include "scenes/DeferredPopups.h"
#include "scenes/HomeFrame.h"
#include "scenes/MilestonePopups.h"
#include "scenes/RatePopup.h"
#include "scenes/QuestPopup.h"
#include "scenes/RankPopup.h"
#include "scenes/SceneKit.h"
#include "scenes/ToolPanel.h"
#include "scenes/TeachPopups.h"
#include "scenes/ShopPopups.h"
#include "scenes/SpinPopup.h"
#include "screens/Popup.h"
#include "screens/PopupItem.h"
#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "scenes/SocialLoginPanel.h"
#include "screens/HomeUIController.h"

#include "platform/Debug.h"
#include "platform/Resources.h"
#include "player/PlayerData.h"
#include "player/PlayerDataComponent.h"

#include <utility>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

namespace {

std::function<std::vector<platform::SceneManager::Step>()>& ExtraSteps() {
    static std::function<std::vector<platform::SceneManager::Step>()> steps;
    return steps;
}

}  // namespace

void SetHomePrepareSteps(std::function<std::vector<platform::SceneManager::Step>()> steps) {
    ExtraSteps() = std::move(steps);
}

std::vector<platform::SceneManager::Step> HomePrepareSteps() {
    std::vector<platform::SceneManager::Step> steps;
    if (ExtraSteps()) steps = ExtraSteps()();
    // Reading the layout the Play button opens now spares the first table a disk read and tells
    // early when it is missing.
    steps.emplace_back([] {
        if (!PlayerData::HasInstance()) return;
        std::string name = "Level/Level" + std::to_string(PlayerData::Instance()->player.level);
        if (!platform::Resources::LoadText(name))
            platform::Debug::LogWarning("no layout " + name + " yet");
    });
    // The record, settings and resource root are ready after boot; these frames let the bar show
    // progress before the switch even when nothing else needs preparing.
    steps.emplace_back([] {});
    steps.emplace_back([] {});
    return steps;
}

void BuildHomeScene() {
    BuildPersistentServices();
    platform::GameObject* canvas = Canvas("Canvas");
    AddImage("Background", canvas, "background_map", 0, 0, 1920, 1080);
    AddImage("Logo", canvas, "logo", 520, 462, 330, 148)->raycastTarget = false;

    auto* home = platform::CreateObject("HomeUIController")->AddComponent<HomeUIController>();
    home->AvatarDefault = "avatar_default";
    BuildStarFx(canvas);
    BuildLevelMap(canvas);
    BuildHomeFrame(canvas, home);
    AddSocialToHome(canvas, home);
    AddOnlineNotices(canvas);

    platform::Text* level = AddText("Level", canvas, "Level 1", 50, 0, -318, 700, 70);
    level->bold = true;
    StyleText(level, TextLook::Gold);
    platform::Button* play = AddButton("Play", canvas, "button_green", "PLAY", 0, -430, 460, 150);
    play->focusDefault = true;

    // Shown when the last level could not be loaded, so the player knows why they are back here.
    platform::Text* notice = AddText("LevelLoadNotice", canvas, "", 34, 0, 372, 1500, 60);
    notice->color = platform::Color::Rgb255(255, 190, 120);
    notice->gameObject()->SetActive(false);

    home->levelTxt = level;
    home->levelLoadNoticeTxt = notice;

    // Play asks first, in the level-select popup, which pre-game items to take along.
    GameObject* popups = BuildPopupLayer(canvas);
    Popup* registry = popups->GetComponent<Popup>();
    // Most visits open none of these: each is made on its first opening, in its place.
    DeferShopPopups(popups, registry);
    if (GameObject* select = BuildSelectLevelPopup(popups))
        registry->listPopups.push_back(select->GetComponent<PopupItem>());
    BuildSettingsPopup(popups, registry);
    BuildRankPopup(popups, registry);
    AddPlatformButtons(popups);
    DeferPopup(popups, registry, {PopupName::BAG}, BuildBagPopup);
    BuildQuestPopup(popups, registry);
    BuildSpinPopup(popups, registry);
    BuildDailyBonusPopup(popups, registry);
    DeferPopup(popups, registry, {PopupName::STATISTICS}, BuildStatisticsPopup);
    DeferPopup(popups, registry, {PopupName::HELP}, BuildHelpPopup);
    BuildBonusPopup(popups, registry);
    BuildNotices(popups, registry);
    BuildNewCardIntro(popups, registry);
    GameObject* ratePopup = BuildRatePopup(popups);
    if (GameObject* settingsPopup = popups->Find("PopupSetting")) {
        AddRateAndFeedbackButtons(settingsPopup->Find("Panel"), ratePopup);
        AddRulesButton(settingsPopup->Find("Panel"));
    }
    AddHelpKey(canvas);
    BuildMilestonePopups(popups, ratePopup);
    BuildToolPanel(canvas);
    BuildConfirmDialog(canvas);
    BuildRewardPopup(canvas);
    BuildNoAdsNotice(canvas);
    BuildSaveNotice(canvas);
    Bind<Popup>(play, [](Popup* p) { p->OpenPopup(PopupName::SELECTLEVEL); });
}

}  // namespace nebrix
