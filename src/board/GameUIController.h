#pragma once

// The heads-up display of a level: out-of-moves panel, undo button, win and lose panels, floating
// gold amounts, tutorial text, item and inventory-card buttons, and the panel buttons that leave
// the scene.

#include "foundation/Singleton.h"
#include "platform/GameObject.h"
#include "platform/MakeOnce.h"
#include "platform/Math.h"
#include "platform/Template.h"

#include <functional>
#include <vector>

namespace nebrix {

class ReturnCard;

class GameUIController : public Singleton<GameUIController> {
    NEBRIX_CLASS(GameUIController)
public:
    platform::Ref<platform::GameObject> outOfMove;
    platform::Ref<platform::GameObject> outOfMoveTab;       // reopens the closed out-of-moves panel
    platform::Ref<platform::GameObject> buttonAddMoreCard;  // carries an AddMoreCard
    platform::Ref<platform::GameObject> buttonReturnCard;   // carries a ReturnCard
    platform::Ref<platform::GameObject> winPopup, losePopup;  // each carries a WinLose
    platform::TemplatePtr goldfxPrefab;                       // carries a GoldAdd
    platform::Ref<platform::GameObject> fxParent;
    platform::Ref<platform::GameObject> tutorialTxt;
    std::vector<platform::Ref<platform::GameObject>> boosterItems;
    std::vector<platform::Ref<platform::GameObject>> boosterCards;
    platform::Ref<platform::GameObject> rewardBonusController;
    platform::Ref<platform::GameObject> fxConfeti;
    std::vector<platform::Ref<platform::GameObject>> listStars;
    // Most tables never show the lose, out-of-moves or pick panel, nor the win panel when lost:
    // each panel's root is there from the start, hidden, and is filled on its first showing (the
    // scene builder sets these; each runs once). Until then what lies inside (listStars,
    // fxConfeti, buttonAddMoreCard) is empty.
    platform::MakeOnce makeWinPopup, makeLosePopup, makeOutOfMove, makeRewardBonus;

    void Describe(platform::Describer& d) override;

    void ShowWin(int star);
    void ShowLose();
    void CreateGoldFx(int gold, platform::Vec3 position);
    void ShowTut();
    void HiddenTut();
    void OpenRewardBonus();
    void UpdateBoosterItem();
    void UpdateBoosterCard();
    void ClickButtonNext();
    void LoadHome();
    void Replay();
    void OpenOutOfMove();
    void HidenOutOfMove();
    // Back to the table with the stack still empty; the tab in the stack's place reopens it.
    void ClickCloseOutOfMove();
    void OpenButtonReturn();
    void UpdateGoldReturnCard();
    void HiddenButtonReturn();
    void ClickButtonReturn();

private:
    // The undo button's display, found once: its price is set again at nearly every play.
    platform::Ref<ReturnCard> returnDisplay_;
};

}  // namespace nebrix
