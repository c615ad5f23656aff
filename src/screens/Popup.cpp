/*
 * Keeps a list of popup panels, finds them by name and switches them on and off, with no record of
 * what is open beyond the panels' own active state. Calls and events go through Panel, which looks
 * in the dictionary and, on a miss, builds a deferred popup. The list is the source and sets the
 * order; the dictionary is derived from it and must be rebuilt when the list changes.
 * CloseTopPopup works the other way round, from a panel on screen to the popup that owns it.
 */
#include "screens/Popup.h"

#include "rewards/RewardLevelController.h"

#include "screens/PopupConfirm.h"
#include "screens/PopupItem.h"
#include "shop/PopupBuyItem.h"
#include "shop/TabController.h"

#include "platform/Debug.h"
#include "platform/Describer.h"

#include <algorithm>
#include <string>

namespace nebrix {

namespace {
constexpr std::string_view kOpenOp = "Popup.OpenPopup";
constexpr std::string_view kCloseOp = "Popup.ClosePopup";

// A value without a text form is given as its number, so the error line still tells which popup
// was asked for.
std::string NameText(PopupName name) {
    std::string_view text = ToString(name);
    return text.empty() ? std::to_string(int(name)) : std::string(text);
}
}  // namespace

void Popup::OnEnable() {
    Listen(true);
}

void Popup::Start() {
    BuildDictionary();
}

void Popup::OnDisable() {
    Listen(false);
}

// Repeating the current state does nothing, so the listeners are not added twice. Removal passes
// the same owner and operation name as adding did, with an empty callback, so the two must stay in
// step.
void Popup::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    platform::Ref<Popup> self(this);
    if (on) {
        EventManagerWithParam<PopupName>::AddListener(GameEvent::OpenPopup,
                                                      {this, kOpenOp, [self](PopupName name) {
                                                           if (self) self->OpenPopup(name);
                                                       }});
        EventManager::AddListener(GameEvent::ClosePopup, {this, kCloseOp, [self] {
                                                              if (self) self->ClosePopup();
                                                          }});
    } else {
        EventManagerWithParam<PopupName>::RemoveListener(GameEvent::OpenPopup,
                                                         {this, kOpenOp, nullptr});
        EventManager::RemoveListener(GameEvent::ClosePopup, {this, kCloseOp, nullptr});
    }
}

// Null entries are skipped, and when two panels share a name the first in the list wins.
void Popup::BuildDictionary() {
    dicPopups.clear();
    for (const auto& item : listPopups)
        if (item && !dicPopups.contains(item->popupName)) dicPopups.emplace(item->popupName, item);
}

// The list's present size is stored as the popup's place, so the moment of this call matters: made
// after three panels are listed, it reserves index 3.
void Popup::AddDeferred(std::vector<PopupName> names, std::function<void(Popup&)> build) {
    deferred_.push_back({std::move(names), std::move(build), listPopups.size()});
}

// The first entry that serves the name wins; the end iterator means none does.
std::vector<Popup::Deferred>::const_iterator Popup::FindDeferred(PopupName popupName) const {
    return std::find_if(deferred_.begin(), deferred_.end(), [popupName](const Deferred& d) {
        return std::find(d.names.begin(), d.names.end(), popupName) != d.names.end();
    });
}

bool Popup::Defers(PopupName popupName) const {
    return FindDeferred(popupName) != deferred_.end();
}

bool Popup::BuildDeferred(PopupName popupName) {
    auto found = FindDeferred(popupName);
    if (found == deferred_.cend()) return false;
    // FindDeferred gives a const iterator; its distance from the start is turned into a mutable
    // one, so the entry can be moved from and erased.
    auto it = deferred_.begin() + (found - deferred_.cbegin());
    Deferred d = std::move(*it);
    size_t place = size_t(it - deferred_.begin());
    // The entry leaves the queue before its build runs, so a build that asks for one of its own
    // names cannot start itself again. It also means `build` is free to change `deferred_`.
    deferred_.erase(it);
    size_t before = listPopups.size();
    {
        // One build, like the scene's: every Awake sees the built transforms.
        platform::Engine::BuildScope scope;
        d.build(*this);
    }
    // The new panels were appended and are now rotated into their reserved place. With A, B, C
    // listed and place 1, building X and Y gives A, B, C, X, Y and then A, X, Y, B, C. Entries
    // still waiting at a later place move up by two; one waiting at the same place moves only if
    // it was queued after this one.
    size_t at = std::min(d.listAt, before);
    std::rotate(listPopups.begin() + std::ptrdiff_t(at),
                listPopups.begin() + std::ptrdiff_t(before), listPopups.end());
    // Those still waiting keep their places: after these when they were listed later.
    for (size_t i = 0; i < deferred_.size(); ++i)
        if (deferred_[i].listAt > at || (deferred_[i].listAt == at && i >= place))
            deferred_[i].listAt += listPopups.size() - before;
    // Panel searches the dictionary again right after this returns, so it must already hold the
    // new panels.
    BuildDictionary();
    return true;
}

// May build the popup as a side effect. Returns null, after logging an error, when the name is
// neither listed nor deferred, so callers test the result.
platform::GameObject* Popup::Panel(PopupName popupName) {
    // Asked before Start (a script's line as the scene comes in): the list is there already.
    if (dicPopups.empty()) BuildDictionary();
    auto it = dicPopups.find(popupName);
    // A successful build clears and refills the dictionary, which invalidates `it`; hence the
    // second search.
    if ((it == dicPopups.end() || !it->second) && BuildDeferred(popupName))
        it = dicPopups.find(popupName);
    if (it == dicPopups.end() || !it->second) {
        platform::Debug::LogError("Popup: no popup registered under " + NameText(popupName));
        return nullptr;
    }
    return it->second->gameObject();
}

// Everything is hidden before the panel is shown, so asking for a popup that is already open
// switches it off and on again, and its enable hooks run anew. The two notices skip that step and
// leave the popup below them as it was.
void Popup::OpenPopup(PopupName popupName) {
    if (popupName != PopupName::NOTENOUGHGOLD && popupName != PopupName::NOTENOUGHCRYSTAL)
        ClosePopup();
    if (platform::GameObject* panel = Panel(popupName)) panel->SetActive(true);
}

// Tests the panel's own flag, so one that is switched on under a hidden parent is switched off too
// and does not reappear with that parent.
void Popup::ClosePopup() {
    for (const auto& item : listPopups)
        if (item && item->gameObject()->activeSelf()) item->gameObject()->SetActive(false);
}

// A deferred popup is left unbuilt, since Panel would make it just to hide it. A name that is
// unknown altogether still goes on to Panel and is logged.
void Popup::ClosePopup(PopupName popupName) {
    // A popup not made yet is not shown.
    if (!dicPopups.contains(popupName) && Defers(popupName)) return;
    if (platform::GameObject* panel = Panel(popupName)) panel->SetActive(false);
}

void Popup::ClosePopupNotEnoughGold() {
    ClosePopup(PopupName::NOTENOUGHGOLD);
}

void Popup::ClosePopupNotEnoughCrystal() {
    ClosePopup(PopupName::NOTENOUGHCRYSTAL);
}

// A shop that is already open is kept as it is and only the gold notice over it goes away, so
// buying gold from that notice leads to another tab without the shop being reopened. Otherwise all
// other popups are hidden first.
void Popup::OpenShop(ShopTab shoptab) {
    platform::GameObject* shop = Panel(PopupName::SHOP);
    if (!shop) return;
    if (!shop->activeSelf()) {
        ClosePopup();
        shop->SetActive(true);
    } else {
        ClosePopup(PopupName::NOTENOUGHGOLD);
    }
    // The tab is chosen last and in both cases, so an open shop changes tab as well.
    if (TabController::HasInstance()) TabController::Instance()->OpenTab(shoptab);
}

// Unlike OpenPopup this hides nothing, so the popup it was called from stays open beneath.
void Popup::OpenPopupBuyItem(Types::RewardType rewardType) {
    platform::GameObject* panel = Panel(PopupName::BUYITEM);
    if (!panel) return;
    // It opens over what is shown (the level select is built after it), yet under the notices
    // its own short-of-gold purchases open: draw order is sibling order.
    panel->SetAsLastSibling();
    // Crystal is moved after gold and so ends on top. Sibling order has meaning only under one
    // parent, so notices elsewhere are left alone, and the dictionary is read directly so that a
    // deferred notice is not built for this.
    for (PopupName notice : {PopupName::NOTENOUGHGOLD, PopupName::NOTENOUGHCRYSTAL}) {
        auto it = dicPopups.find(notice);
        if (it != dicPopups.end() && it->second &&
            it->second->gameObject()->parent() == panel->parent())
            it->second->gameObject()->SetAsLastSibling();
    }
    panel->SetActive(true);
    if (PopupBuyItem::HasInstance()) PopupBuyItem::Instance()->ShowPopupBuyItem(rewardType);
}

// Tries three owners in turn: the yes/no dialog, the nearest PopupItem at or above the blocker,
// then a milestone popup. The dialog comes first because it may lie inside a popup, and Escape
// must then answer the question and leave that popup open.
bool Popup::CloseTopPopup(platform::GameObject* blocker) {
    if (!blocker) return false;
    if (PopupConfirm::HasInstance()) {
        PopupConfirm* confirm = PopupConfirm::Instance();
        platform::GameObject* dialog = confirm->popupConfirm.get();
        if (dialog && dialog->activeInHierarchy() &&
            (blocker == dialog || blocker->IsChildOf(dialog))) {
            confirm->ClickNo();
            return true;
        }
    }
    for (platform::GameObject* o = blocker; o; o = o->parent())
        if (auto* item = o->GetComponent<PopupItem>()) {
            if (Popup::HasInstance())
                Popup::Instance()->ClosePopup(item->popupName);
            else
                item->gameObject()->SetActive(false);
            return true;
        }
    // A milestone popup is no registry popup; Escape leaves it as its close button does.
    for (platform::GameObject* o = blocker; o; o = o->parent())
        if (o->GetComponent<RewardLevelController>()) {
            o->SetActive(false);
            return true;
        }
    return false;
}

// Unlike ClosePopup this asks for real visibility: a panel switched on under a hidden parent is
// not listed.
std::vector<PopupName> Popup::ShownPopups() const {
    std::vector<PopupName> out;
    for (const auto& item : listPopups)
        if (item && item->gameObject()->activeInHierarchy()) out.push_back(item->popupName);
    return out;
}

void Popup::Describe(platform::Describer& d) {
    using platform::CallArgs;
    d.Op("OpenPopup", platform::Operation([this](const CallArgs& a) {
             OpenPopup(a.Enum<PopupName>(0));
             return nlohmann::json();
         }));
    // One operation covers both overloads: with an argument it closes that popup, without one it
    // closes them all.
    d.Op("ClosePopup", platform::Operation([this](const CallArgs& a) {
             if (a.size() > 0)
                 ClosePopup(a.Enum<PopupName>(0));
             else
                 ClosePopup();
             return nlohmann::json();
         }));
    NEBRIX_OPS(d, ClosePopupNotEnoughGold, ClosePopupNotEnoughCrystal);
    d.Op("OpenShop", platform::Operation([this](const CallArgs& a) {
             OpenShop(a.Enum<ShopTab>(0));
             return nlohmann::json();
         }));
    d.Op("OpenPopupBuyItem", platform::Operation([this](const CallArgs& a) {
             OpenPopupBuyItem(a.Enum<Types::RewardType>(0));
             return nlohmann::json();
         }));
}

}  // namespace nebrix
