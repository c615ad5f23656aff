#include "board/KeyboardPlay.h"

#include "ads/AdsManager.h"
#include "board/Card.h"
#include "board/CardController.h"
#include "board/GameController.h"
#include "board/GameUIController.h"
#include "foundation/PopupHooks.h"

#include "platform/Describer.h"
#include "platform/Engine.h"
#include "platform/FocusManager.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace nebrix {

using platform::Key;
using platform::Vec3;
using platform::Input::GetKeyDown;

namespace {

bool Shown(const platform::Ref<platform::GameObject>& obj) {
    return obj && obj->activeInHierarchy();
}

}  // namespace

bool KeyboardPlay::IsPlayable(const Card& card) {
    return card.cardType == Types::CardType::SOLVING && TableRules::IsOpen(card.AsTableCard()) &&
           card.gameObject()->activeInHierarchy();
}

std::vector<Card*> KeyboardPlay::Playable() {
    std::vector<Card*> out;
    if (!CardController::HasInstance()) return out;
    for (const auto& ref : CardController::Instance()->solvingCards)
        if (ref && IsPlayable(*ref)) out.push_back(ref.get());
    // Rows are read top to bottom, each left to right; cards of a row differ by a few units.
    std::stable_sort(out.begin(), out.end(), [](Card* a, Card* b) {
        Vec3 pa = a->gameObject()->position(), pb = b->gameObject()->position();
        if (std::fabs(pa.y - pb.y) > 20) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return out;
}

Card* KeyboardPlay::Focused() const {
    return focused_ && IsPlayable(*focused_) ? focused_.get() : nullptr;
}

bool KeyboardPlay::TableCovered() {
    if (PopupHooks::HasRegistry() && !PopupHooks::ShownPopups().empty()) return true;
    if (PopupHooks::ConfirmShown()) return true;
    if (GameUIController::HasInstance()) {
        const GameUIController* ui = GameUIController::Instance();
        if (Shown(ui->winPopup) || Shown(ui->losePopup) || Shown(ui->rewardBonusController))
            return true;
    }
    return false;
}

void KeyboardPlay::Update() {
    platform::Engine& engine = platform::Engine::Current();
    // Only this component lends its keys, and each time it does it notes whether they went
    // (buttonsHadKeys_), so while that is unset the keys are at home.
    assert(buttonsHadKeys_ || !engine.focus().ScreenLent(this));
    // Nearly every frame: no key, nothing of ours shown, the keys at home. The keys' work would
    // leave everything as it is then.
    if (!offerKeys_ && !buttonsHadKeys_ && !engine.AnyKeyDownThisFrame() && !focused_ &&
        !(focusRing && focusRing->activeSelf()) &&
        !(keysHint && keysHint->gameObject()->activeSelf()))
        return;
    UpdateKeys();
}

void KeyboardPlay::UpdateKeys() {
    platform::FocusManager& focus = platform::Engine::Current().focus();
    GameUIController* ui = GameUIController::HasInstance() ? GameUIController::Instance() : nullptr;
    bool lent = focus.ScreenLent(this);
    // The out-of-moves panel lies beside the table without covering it, and a card may still fit:
    // the table keeps the keys until Space, pressed on the empty stack, hands them to the panel;
    // once the panel has gone (bought, closed) they come back to the cards.
    if (lent && offerKeys_ && (!ui || !Shown(ui->outOfMove))) {
        focus.SetScreenOwner(this);
        lent = false;
    }
    if (!lent) offerKeys_ = false;
    if (buttonsHadKeys_ && !lent) {
        // Tab came round or Escape: the focus is back on the cards where it last was.
        buttonsHadKeys_ = false;
        if (focus.KeyboardMode())
            if (Card* card = Nearest(Playable())) Focus(card);
    }
    buttonsHadKeys_ = lent;
    // Most frames have no key and no focus; the covered-table test is not free, so skip it then.
    bool ringShown = focusRing && focusRing->activeSelf();
    bool hintShown = keysHint && keysHint->gameObject()->activeSelf();
    if (!platform::Input::AnyKeyDown() && !focused_ && !ringShown && !hintShown && !lent) return;
    // An ad covers the table: its keys belong to the ad.
    if (AdsManager::HasInstance() && AdsManager::Instance()->OnScreen() != AdsManager::Screen::None)
        return;
    // A press with the pointer ends steering by keys; the ring goes until the next key.
    if (!focus.KeyboardMode()) steering_ = false;
    if (TableCovered() || lent) {
        FollowFocus();
        return;
    }
    if (GetKeyDown(Key::Left)) Move(Dir::Left);
    if (GetKeyDown(Key::Right)) Move(Dir::Right);
    if (GetKeyDown(Key::Up)) Move(Dir::Up);
    if (GetKeyDown(Key::Down)) Move(Dir::Down);
    if (GetKeyDown(Key::Enter)) Play();
    if (GetKeyDown(Key::Space) && CardController::HasInstance()) {
        CardController* cc = CardController::Instance();
        if (!cc->stackCards.empty()) {
            cc->ClickTopCardStack();
        } else if (ui) {
            // In the empty stack's place lies the offer of more cards.
            if (!Shown(ui->outOfMove) && Shown(ui->outOfMoveTab)) ui->OpenOutOfMove();
            if (Shown(ui->outOfMove)) {
                platform::Clickable* buy =
                    ui->buttonAddMoreCard
                        ? ui->buttonAddMoreCard->GetComponent<platform::Clickable>()
                        : nullptr;
                focus.LendScreen(this, buy, false);
                offerKeys_ = buttonsHadKeys_ = focus.ScreenLent(this);
            }
        }
    }
    if (GetKeyDown(Key::Tab) && !buttonsHadKeys_) ToButtons(false);
    if (GetKeyDown(Key::ShiftTab) && !buttonsHadKeys_) ToButtons(true);
    if (GetKeyDown(Key::U) && ui && Shown(ui->buttonReturnCard)) ui->ClickButtonReturn();
    if (GetKeyDown(Key::F1) && PopupHooks::HasRegistry()) PopupHooks::OpenPopup(PopupName::HELP);
    if (GetKeyDown(Key::H) && GameController::HasInstance())
        GameController::Instance()->ClickButtonHint();
    FollowFocus();
}

platform::Clickable* KeyboardPlay::FirstItemButton() const {
    if (!GameUIController::HasInstance()) return nullptr;
    const GameUIController* ui = GameUIController::Instance();
    // The item column first, then the inventory cards: the buttons a player reaches for in play.
    for (const auto* row : {&ui->boosterItems, &ui->boosterCards})
        for (const auto& obj : *row)
            if (Shown(obj))
                if (auto* c = obj->GetComponent<platform::Clickable>(); c && c->interactable)
                    return c;
    return nullptr;
}

void KeyboardPlay::ToButtons(bool backwards) {
    platform::FocusManager& focus = platform::Engine::Current().focus();
    focus.LendScreen(this, FirstItemButton(), backwards);
    buttonsHadKeys_ = focus.ScreenLent(this);
    if (buttonsHadKeys_) FollowFocus();
}

bool KeyboardPlay::ButtonsHaveKeys() const {
    return isActiveAndEnabled() && platform::Engine::Current().focus().ScreenLent(this);
}

void KeyboardPlay::BackToCards() {
    platform::Engine::Current().focus().SetScreenOwner(this);
}

void KeyboardPlay::ShowKeysHint(bool buttons) {
    if (!keysHint) return;
    platform::GameObject* go = keysHint->gameObject();
    bool show = platform::Engine::Current().focus().KeyboardMode() && !TableCovered() &&
                (buttons || steering_);
    if (show)
        keysHint->text =
            buttons ? "TAB / ARROWS: BUTTONS    ENTER: PRESS    ESC: BACK TO THE CARDS"
                    : "ARROWS: CARDS    ENTER: PLAY    SPACE: STACK    TAB: ITEMS AND BUTTONS";
    if (go->activeSelf() != show) go->SetActive(show);
}

void KeyboardPlay::OnEnable() {
    platform::Engine::Current().focus().SetScreenOwner(this);
}

void KeyboardPlay::OnDisable() {
    platform::Engine::Current().focus().ReleaseScreenOwner(this);
}

void KeyboardPlay::Focus(Card* card) {
    focused_ = card;
    if (card) {
        steering_ = true;
        lastAt_ = card->gameObject()->position();
        hasLastAt_ = true;
        pulse_ = 0;
    }
}

void KeyboardPlay::Move(Dir dir) {
    std::vector<Card*> cards = Playable();
    if (cards.empty()) return;
    Card* current = Focused();
    if (!current || !steering_) {
        // The first press only shows the focus: on the card nearest to where it last was, or the
        // first card in reading order.
        Focus(current ? current : Nearest(cards));
        return;
    }
    Vec3 from = current->gameObject()->position();
    float ax = dir == Dir::Left ? -1.f : dir == Dir::Right ? 1.f : 0.f;
    float ay = dir == Dir::Down ? -1.f : dir == Dir::Up ? 1.f : 0.f;
    Card* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Card* c : cards) {
        if (c == current) continue;
        Vec3 p = c->gameObject()->position();
        float dx = p.x - from.x, dy = p.y - from.y;
        float along = dx * ax + dy * ay;
        if (along <= 1) continue;
        float across = std::fabs(dx * ay - dy * ax);
        // Straight ahead wins over a nearer card far off to the side.
        float score = along + 2.5f * across;
        if (score < bestScore) bestScore = score, best = c;
    }
    if (best) Focus(best);
}

void KeyboardPlay::Play() {
    Card* card = Focused();
    if (!card || !steering_) {
        Move(Dir::Right);  // Enter with no focus shows it first, as an arrow would
        return;
    }
    lastAt_ = card->gameObject()->position();
    card->Click();
}

Card* KeyboardPlay::Nearest(const std::vector<Card*>& cards) const {
    Card* best = cards.empty() ? nullptr : cards.front();
    if (!hasLastAt_) return best;
    float bestD = std::numeric_limits<float>::max();
    for (Card* c : cards) {
        Vec3 p = c->gameObject()->position();
        float d = (p.x - lastAt_.x) * (p.x - lastAt_.x) + (p.y - lastAt_.y) * (p.y - lastAt_.y);
        if (d < bestD) bestD = d, best = c;
    }
    return best;
}

void KeyboardPlay::FollowFocus() {
    Card* card = Focused();
    const bool buttons = buttonsHadKeys_;
    ShowKeysHint(buttons);
    // A played, swallowed or re-covered card hands the focus on to the nearest playable one, so a
    // player on the keys never has to find the table again.
    if (!card && steering_ && !TableCovered() && !buttons)
        if ((card = Nearest(Playable()))) Focus(card);
    if (!focusRing) return;
    if (!steering_) card = nullptr;
    if (card && (TableCovered() || buttons)) card = nullptr;
    if (!card) {
        if (focusRing->activeSelf()) focusRing->SetActive(false);
        return;
    }
    if (!focusRing->activeSelf()) focusRing->SetActive(true);
    platform::GameObject* go = card->gameObject();
    lastAt_ = go->position();
    focusRing->SetPosition(lastAt_);
    focusRing->localEulerAngles.z = go->localEulerAngles.z;
    // A soft breathing pulse makes the focus easy to find without hiding the card.
    pulse_ += platform::Time::unscaledDeltaTime;
    float s = 1.f + 0.03f * std::sin(pulse_ * 6.f);
    focusRing->localScale = Vec3{go->localScale.x * s, go->localScale.y * s, 1};
}

void KeyboardPlay::Describe(platform::Describer& d) {
    Card* card = Focused();
    d.Value("focused", card ? card->automationId : std::string());
    d.Value("buttonsHaveKeys", ButtonsHaveKeys());
    NEBRIX_DESCRIBE(d, focusRing, keysHint);
    // Scripts press keys the way the window does: seen by the next frame.
    d.Op("PressKey", platform::Operation([](const platform::CallArgs& a) {
             int k = a.Int(0);
             if (k < int(Key::Left) || k > int(Key::F1))
                 throw platform::CallError("no key " + std::to_string(k));
             platform::Engine::Current().PostKeyDown(Key(k));
             return nlohmann::json();
         }));
}

}  // namespace nebrix
