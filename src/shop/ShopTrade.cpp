/*
 * Splits a trade into a balance test, a charge and a delivery, with no state kept between them.
 * Pay does not look at the balance again, so a caller needs a true CanPay first.
 */
#include "shop/ShopTrade.h"

#include "player/PlayerData.h"
#include "rewards/RewardController.h"
#include "foundation/PopupHooks.h"

#include "platform/Debug.h"

namespace nebrix::shoptrade {

bool CanPay(Currency currency, int32_t price) {
    const MPlayer& p = PlayerData::Instance()->player;
    const int32_t balance = currency == Currency::Gold ? p.gold : p.crystal;
    // A balance equal to the price is enough: 100 gold pays for an offer of 100.
    if (balance >= price) return true;
    if (PopupHooks::HasRegistry())
        PopupHooks::OpenPopup(currency == Currency::Gold ? PopupName::NOTENOUGHGOLD
                                                         : PopupName::NOTENOUGHCRYSTAL);
    return false;
}

void Pay(Currency currency, int32_t price) {
    if (currency == Currency::Gold)
        PlayerData::Instance()->ChangePlayerGold(-price, true);
    else
        PlayerData::Instance()->ChangePlayerCrystal(-price, true);
}

void HandOut(Types::RewardType rewardType, int32_t quantity) {
    std::vector<Reward> list{Reward{rewardType, quantity}};
    // The popup does the crediting on this path, so returning here keeps the goods from being
    // credited twice.
    if (RewardController::HasInstance()) {
        RewardController::Instance()->ShowPopupReward(list);
        return;
    }
    platform::Debug::LogWarning(
        "Shop: no reward popup in this scene; the goods are credited directly");
    for (const Reward& r : list) CreditReward(r);
}

}  // namespace nebrix::shoptrade
