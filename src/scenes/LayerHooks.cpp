#include "scenes/Scenes.h"

#include "board/BoosterHooks.h"
#include "board/GameController.h"
#include "board/GameUIController.h"
#include "board/KeyboardPlay.h"
#include "boosters/BoosterCard.h"
#include "boosters/BoosterItem.h"
#include "boosters/ExtendBoosterController.h"
#include "foundation/PopupHooks.h"
#include "screens/SocialLoginForm.h"
#include "screens/Popup.h"
#include "screens/PopupConfirm.h"

#include "platform/FocusManager.h"

namespace nebrix {

// The calls keep the lower layers' old meaning: a plain call reaches (or makes) the scene's
// singleton, and callers that must not make one ask Has... first.
void WireLayerHooks() {
    PopupHooks::Wire({
        .hasRegistry = [] { return Popup::HasInstance(); },
        .openPopup = [](PopupName name) { Popup::Instance()->OpenPopup(name); },
        .closePopup = [](PopupName name) { Popup::Instance()->ClosePopup(name); },
        .openShop = [](ShopTab tab) { Popup::Instance()->OpenShop(tab); },
        .openPopupBuyItem =
            [](Types::RewardType type) { Popup::Instance()->OpenPopupBuyItem(type); },
        .shownPopups = [] { return Popup::Instance()->ShownPopups(); },
        .showPopupConfirm =
            [](std::function<void()> action, ConfirmType type, std::string question) {
                PopupConfirm::Instance()->ShowPopupConfirm(std::move(action), type,
                                                           std::move(question));
            },
        .confirmShown =
            [] {
                if (!PopupConfirm::HasInstance()) return false;
                const auto& panel = PopupConfirm::Instance()->popupConfirm;
                return panel && panel->activeInHierarchy();
            },
        .confirmNo = [] { PopupConfirm::Instance()->ClickNo(); },
    });
    platform::FocusManager::SetCancelHandler([](platform::GameObject* blocker) {
        // The sign-in form lies over every scene: Escape there is its Cancel.
        if (blocker && SocialLoginForm::HasInstance() &&
            SocialLoginForm::Instance()->panel.get() == blocker) {
            SocialLoginForm::Instance()->ClickCancel();
            return true;
        }
        if (Popup::CloseTopPopup(blocker)) return true;
        // The table's buttons have the keys: Escape gives them back to the cards (closing the
        // offer of more cards, when that is where they went).
        auto* keys = blocker ? nullptr : platform::FindObjectOfType<KeyboardPlay>();
        bool buttons = keys && keys->ButtonsHaveKeys();
        if (!blocker && GameUIController::HasInstance()) {
            GameUIController* ui = GameUIController::Instance();
            if (ui->outOfMove && ui->outOfMove->activeInHierarchy()) {
                ui->ClickCloseOutOfMove();
                if (buttons) keys->BackToCards();
                return true;
            }
        }
        if (buttons) {
            keys->BackToCards();
            return true;
        }
        // On the bare table Escape pauses: the settings popup holds Home and the switches, which
        // the keys cannot otherwise reach during play.
        if (!blocker && GameController::HasInstance() &&
            GameController::Instance()->gameState == Types::GameState::Playing &&
            Popup::HasInstance()) {
            Popup::Instance()->OpenPopup(PopupName::SETTING);
            return true;
        }
        return false;
    });
    BoosterHooks::Wire({
        .hasExtendBooster = [] { return ExtendBoosterController::HasInstance(); },
        .showIconBoosterDouble =
            [] { ExtendBoosterController::Instance()->ShowIconBoosterDouble(); },
        .showIconBoosterLucky = [] { ExtendBoosterController::Instance()->ShowIconBoosterLucky(); },
        .showBoosterUnlock = [] { ExtendBoosterController::Instance()->ShowBoosterUnlock(); },
        .showClearBomb = [] { ExtendBoosterController::Instance()->ShowClearBomb(); },
        .showBoosterClearUpDown =
            [] { ExtendBoosterController::Instance()->ShowBoosterClearUpDown(); },
        .updateBoosterItem =
            [](platform::GameObject& obj) {
                if (auto* item = obj.GetComponent<BoosterItem>()) item->UpdateQuantity();
            },
        .updateBoosterCard =
            [](platform::GameObject& obj) {
                if (auto* card = obj.GetComponent<BoosterCard>()) card->UpdateQuantity();
            },
    });
}

}  // namespace nebrix
