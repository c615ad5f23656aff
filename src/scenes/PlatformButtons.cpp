/*
 * Adds the platform's achievement and leaderboard buttons to the ranking popup, and the country
 * lookup and offline notice to Home's canvas. Each button carries the component that answers its
 * press, reached through a Ref tested first.
 */
#include "scenes/PlatformButtons.h"

#include "online/CheckInternet.h"
#include "online/GeoCountry.h"
#include "online/PlatformArchiement.h"
#include "online/PlatformLeaderBoard.h"
#include "scenes/SceneKit.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

// The ranking popup must already be built, with its "Panel" child, when this runs. If either is
// not found nothing is added and no error is given, so deferring that popup would lose both
// buttons.
void AddPlatformButtons(GameObject* popupLayer) {
    GameObject* rank = popupLayer ? popupLayer->Find("PopupRank") : nullptr;
    GameObject* panel = rank ? rank->Find("Panel") : nullptr;
    if (!panel) return;
    platform::Button* achievements =
        AddButton("ButtonAchievements", panel, "button_orange", "", -250, -425, 440, 86);
    AddImage("Icon", achievements->gameObject(), "icon_star", -170, 2, 56, 56)->raycastTarget =
        false;
    AddLabel("Caption", achievements->gameObject(), "ACHIEVEMENTS", 32, 30, 2, 340, 60)->bold =
        true;
    auto* a = achievements->gameObject()->AddComponent<PlatformArchiement>();
    platform::Ref<PlatformArchiement> aRef(a);
    achievements->AddListener([aRef] {
        if (aRef) aRef->ShowArchiementUI();
    });

    // Mirrors the first button: at 440 wide and 250 off centre, they leave a gap of 60.
    platform::Button* board =
        AddButton("ButtonPlatformBoard", panel, "button_green", "", 250, -425, 440, 86);
    AddImage("Icon", board->gameObject(), "icon_rank", -170, 2, 56, 56)->raycastTarget = false;
    AddLabel("Caption", board->gameObject(), "STAR BOARD", 32, 30, 2, 340, 60)->bold = true;
    auto* l = board->gameObject()->AddComponent<PlatformLeaderBoard>();
    platform::Ref<PlatformLeaderBoard> lRef(l);
    board->AddListener([lRef] {
        if (lRef) lRef->ShowLeaderBoardUI();
    });
}

void AddOnlineNotices(GameObject* canvas) {
    // Only a holder for the component; it has no picture.
    Node("GeoCountry", canvas, 0, 0, 1, 1)->AddComponent<GeoCountry>();
    // Under the counters, above the map, so it hides no planet nor the "you are here" rocket.
    platform::Image* notice = AddImage("OfflineNotice", canvas, "panel", 0, 382, 700, 66);
    // Lets presses through to what lies beneath the notice.
    notice->raycastTarget = false;
    notice->color = platform::Color{1, 0.55f, 0.55f, 0.95f};
    AddLabel("Text", notice->gameObject(), "NO INTERNET CONNECTION", 32, 0, 2, 660, 50)->bold =
        true;
    // Shown at every Home arrival; it hides itself while the device has a network.
    notice->gameObject()->AddComponent<CheckInternet>();
}

}  // namespace nebrix
