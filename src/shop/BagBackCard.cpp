/*
 * Shows one card back of a row and lets the player select or buy it. Check rebuilds the look from
 * the player's data, while Click moves the selection and refreshes the siblings under the same
 * parent. A purchase runs from Buy through a confirm dialog to Completion, which pays, records the
 * ownership and then selects the back through Click. The flags isActive and isCanActive carry the
 * selection between these calls.
 */
#include "shop/BagBackCard.h"

#include "foundation/Extension.h"
#include "foundation/PopupHooks.h"
#include "online/AnalystManager.h"
#include "player/PlayerData.h"

#include "platform/Describer.h"
#include "platform/GameObject.h"

#include <algorithm>

namespace nebrix {

namespace {
constexpr int32_t kGold = 1, kCrystal = 2;
}

// The id is the position among the siblings plus 1, so reordering the children changes which back
// each one stands for. Without a parent the preset id stays.
void BagBackCard::Awake() {
    // The card backs are the parent's children in the table's order, first one first.
    if (gameObject()->parent()) backCardId = gameObject()->GetSiblingIndex() + 1;
}

void BagBackCard::OnEnable() {
    Extension::StartDelayAction(
        this, [this] { Check(); }, 0.1f);
}

// Leaves isActive and isCanActive alone, since Check calls this first and then needs both to
// decide whether the back is selected.
void BagBackCard::SetLock() {
    if (selectedUnlock) selectedUnlock->SetActive(false);
    if (btnBuy) btnBuy->SetActive(false);
    if (selected) selected->SetActive(false);
    state = BackCardState::Lock;
    if (priceTxt) priceTxt->text = std::to_string(price);
    if (lockCover) lockCover->SetActive(true);
}

void BagBackCard::SetUnlock() {
    state = BackCardState::Unlock;
    if (btnBuy) btnBuy->SetActive(false);
    if (selected) selected->SetActive(false);
    if (priceTxt) priceTxt->text = std::to_string(price);
    if (lockCover) lockCover->SetActive(false);
}

// Does not touch the lock cover or the buy button, so the back must already have been through
// SetUnlock.
void BagBackCard::SetActiveCard() {
    state = BackCardState::Active;
    if (selected) selected->SetActive(true);
    isActive = true;
}

// Starts from locked and raises the state only if the id is in the owned list, so a missing player
// or list leaves the back locked.
void BagBackCard::Check() {
    SetLock();
    if (!PlayerData::HasInstance()) return;
    const MPlayer& p = PlayerData::Instance()->player;
    if (!p.listBackCardUnlock) return;
    for (int32_t id : *p.listBackCardUnlock) {
        if (id != backCardId) continue;
        SetUnlock();
        // isCanActive can veto the mark even while the player's data still names this back, which
        // Click relies on when the selection moves.
        if ((backCardId == p.activeBackCard || isActive) && isCanActive) SetActiveCard();
    }
}

void BagBackCard::Click() {
    platform::GameObject* parent = gameObject()->parent();
    std::vector<BagBackCard*> siblings;
    if (parent)
        for (platform::GameObject* ch : parent->children())
            if (auto* b = ch->GetComponent<BagBackCard>()) siblings.push_back(b);
    if (siblings.empty()) siblings.push_back(this);
    for (BagBackCard* b : siblings) {
        // When an owned back is clicked, every sibling loses its flags. If back 2 is in use and 3
        // is clicked, Check shows 2 as merely unlocked although activeBackCard is still 2 at that
        // point. When a locked back is clicked the flags stay, so the back in use keeps its mark
        // and only open buy buttons close.
        if (state != BackCardState::Lock) {
            b->isCanActive = false;
            b->isActive = false;
        }
        b->Check();
    }
    // The loop may have cleared this back's flag as well; left false, the next Check would drop
    // its mark.
    isCanActive = true;
    if (state == BackCardState::Unlock || state == BackCardState::Active) {
        SetActiveCard();
        if (PlayerData::HasInstance()) PlayerData::Instance()->player.activeBackCard = backCardId;
    } else {
        if (selectedUnlock) selectedUnlock->SetActive(true);
        if (btnBuy) btnBuy->SetActive(true);
    }
    if (PlayerData::HasInstance()) {
        PlayerData::Instance()->SetPlayerData();
        PlayerData::Instance()->UpdatePlayerCurrency();
    }
}

// A currencyType other than 1 or 2 does nothing, so a back with currency 0 cannot be bought.
void BagBackCard::Buy() {
    if (currencyType == kCrystal)
        BuyWith(true);
    else if (currencyType == kGold)
        BuyWith(false);
}

void BagBackCard::BuyWith(bool crystal) {
    if (!PlayerData::HasInstance()) return;
    PlayerData* data = PlayerData::Instance();
    const int32_t balance = crystal ? data->player.crystal : data->player.gold;
    // An exact balance is enough: 2000 gold buys a back priced 2000.
    if (balance < price) {
        PopupHooks::OpenPopup(crystal ? PopupName::NOTENOUGHCRYSTAL : PopupName::NOTENOUGHGOLD);
    } else {
        // The dialog can outlive this component, so the action holds a Ref and tests it before
        // use.
        platform::Ref<BagBackCard> self(this);
        PopupHooks::ShowPopupConfirm(
            [self, crystal] {
                if (self) self->Completion(crystal);
            },
            ConfirmType::BUY,
            "Buy card back " + std::to_string(backCardId) + " for " + std::to_string(price) +
                (crystal ? " crystals?" : " gold?"));
    }
    data->SetPlayerData();
}

void BagBackCard::Completion(bool crystal) {
    if (AnalystManager::HasInstance()) {
        AnalystManager::Instance()->LogEvent("UnlockBackCard_" + std::to_string(backCardId));
        AnalystManager::Instance()->LogEvent(crystal ? "UnlockBackCard_With_Crystal"
                                                     : "UnlockBackCard_With_Gold");
    }
    if (!PlayerData::HasInstance()) return;
    PlayerData* data = PlayerData::Instance();
    if (crystal)
        data->ChangePlayerCrystal(-price, true);
    else
        data->ChangePlayerGold(-price, true);
    auto& owned = data->player.listBackCardUnlock;
    if (!owned) owned.emplace();
    if (std::find(owned->begin(), owned->end(), backCardId) != owned->end()) return;
    owned->push_back(backCardId);
    data->player.activeBackCard = backCardId;
    // Must come before Click, which reads the state: still locked, it would not clear the
    // siblings' flags, and the back used before could stay marked.
    SetUnlock();
    Click();
}

void BagBackCard::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, backCardId, currencyType, price, priceTxt, selected, selectedUnlock, btnBuy,
                    lockCover, state, isCanActive, isActive);
    NEBRIX_OPS(d, Check, Click, Buy);
}

}  // namespace nebrix
