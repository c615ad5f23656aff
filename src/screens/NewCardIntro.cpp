/*
 * Walks the player through the unmet cards of a table while the game clock stands at 0. Start
 * collects the queue, stops the clock and opens the popup; ClickGotIt steps through the queue, and
 * Update holds the clock until the popup is gone. The last click, a popup closed elsewhere and the
 * destruction of the object all end in Finish, which marks the queue met and restores the clock.
 * The queue holds pointers to guide entries, so it relies on those staying in place.
 */
#include "screens/NewCardIntro.h"

#include "ads/AdsManager.h"
#include "board/Card.h"
#include "board/CardController.h"
#include "screens/Popup.h"

#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/Time.h"

#include <algorithm>

namespace nebrix {

namespace {

bool AdOnScreen() {
    return AdsManager::HasInstance() &&
           AdsManager::Instance()->OnScreen() != AdsManager::Screen::None;
}

bool IntroShown() {
    if (!Popup::HasInstance()) return false;
    auto shown = Popup::Instance()->ShownPopups();
    return std::find(shown.begin(), shown.end(), PopupName::NEWCARD) != shown.end();
}

}  // namespace

// Each unmet entry is taken once however many cards share it. Without a card controller the list
// is empty.
std::vector<const CardGuideEntry*> NewCardIntro::NewCardsOnTable() {
    std::vector<const CardGuideEntry*> found;
    if (!CardController::HasInstance()) return found;
    auto add = [&](const CardGuideEntry* e) {
        if (e && !CardGuide::IsMet(*e) && std::find(found.begin(), found.end(), e) == found.end())
            found.push_back(e);
    };
    for (const auto& ref : CardController::Instance()->AllCards()) {
        const Card* c = ref.get();
        if (!c) continue;
        // Board cards are looked up by solving type and the others by function; boosters among the
        // others are passed over.
        if (c->cardType == Types::CardType::SOLVING)
            add(CardGuide::ForKind(c->solvingType));
        else if (!c->isBooster)
            add(CardGuide::ForFunction(c->funcType));
    }
    // Board kinds first, each group in the guide's order.
    auto rank = [](const CardGuideEntry* e) {
        auto board = CardGuide::BoardCards();
        // An entry's offset in its own table is its rank. The 100 keeps function cards behind the
        // board kinds as long as the board table has no more than 100 entries.
        if (e >= board.data() && e < board.data() + board.size()) return int(e - board.data());
        return 100 + int(e - CardGuide::FunctionCards().data());
    };
    std::sort(found.begin(), found.end(),
              [&](const CardGuideEntry* a, const CardGuideEntry* b) { return rank(a) < rank(b); });
    return found;
}

// Runs after the table's own start steps (it is made after them), when the layout's cards and
// the stack exist but no card has moved yet.
void NewCardIntro::Start() {
    // Either the field or the setting is enough to switch it on; a false setting does not override
    // a field that is already true.
    enabled = enabled || platform::Settings::GetBool("newCardIntroductions", false);
    if (!enabled || !CardController::HasInstance() || !Popup::HasInstance()) {
        state_ = State::Done;
        return;
    }
    queue_ = NewCardsOnTable();
    if (queue_.empty()) {
        state_ = State::Done;
        return;
    }
    // Update does nothing until this state is set, and from then on it expects the popup to be
    // shown.
    state_ = State::Showing;
    index_ = 0;
    platform::Time::timeScale = 0;
    Popup::Instance()->OpenPopup(PopupName::NEWCARD);
    ShowCurrent();
}

void NewCardIntro::Update() {
    if (state_ != State::Showing) return;
    // Closed another way (Escape, a script): the player has seen it all the same.
    if (!IntroShown()) {
        Finish();
        return;
    }
    // An ad that closes sets the clock going again; the table keeps waiting for the player.
    if (!AdOnScreen()) platform::Time::timeScale = 0;
}

// Leaving the scene with a card still shown must not leave the game's clock stopped.
void NewCardIntro::OnDestroy() {
    if (state_ == State::Showing) Finish();
}

void NewCardIntro::ShowCurrent() {
    if (index_ >= queue_.size()) return;
    const CardGuideEntry& e = *queue_[index_];
    if (titleTxt) titleTxt->text = std::string(e.title);
    if (bodyTxt) bodyTxt->text = std::string(e.text);
    // With three cards the first reads "NEW CARD 1 OF 3" with "NEXT", and the third has "GOT IT";
    // a single card goes without numbers.
    if (countTxt)
        countTxt->text = queue_.size() > 1 ? "NEW CARD " + std::to_string(index_ + 1) + " OF " +
                                                 std::to_string(queue_.size())
                                           : "NEW CARD";
    if (buttonTxt) buttonTxt->text = index_ + 1 < queue_.size() ? "NEXT" : "GOT IT";
    // An entry has a second picture when that face carries a number or an overlay. The two then
    // sit at -80 and 80; a lone picture sits at 0.
    bool pair = e.second.number > 0 || !e.second.overlay.empty();
    if (picture) {
        picture->Draw(e.face);
        picture->gameObject()->localPosition.x = pair ? -80 : 0;
    }
    if (secondPicture) {
        secondPicture->Draw(e.second);
        secondPicture->gameObject()->localPosition.x = 80;
    }
}

void NewCardIntro::ClickGotIt() {
    // Clicks outside the showing state are ignored, which also keeps the index within the queue.
    if (state_ != State::Showing) return;
    CardGuide::MarkMet(*queue_[index_]);
    if (++index_ < queue_.size()) {
        ShowCurrent();
        return;
    }
    // The popup is closed here because Finish does not close it; its other callers arrive with the
    // popup already gone or the scene going away.
    if (Popup::HasInstance()) Popup::Instance()->ClosePopup(PopupName::NEWCARD);
    Finish();
}

void NewCardIntro::Finish() {
    // Marks the whole queue, including cards the player had not reached when the popup was closed
    // early.
    for (const CardGuideEntry* e : queue_) CardGuide::MarkMet(*e);
    // Once Done, Update no longer forces the clock back to 0.
    state_ = State::Done;
    // While an ad is up the clock is left as it is.
    if (!AdOnScreen()) platform::Time::timeScale = 1;
}

void NewCardIntro::ResetIntroductions() {
    CardGuide::ForgetAllMet();
}

// Null before the start, after the end and whenever nothing was queued.
const CardGuideEntry* NewCardIntro::Showing() const {
    return state_ == State::Showing && index_ < queue_.size() ? queue_[index_] : nullptr;
}

void NewCardIntro::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, enabled, titleTxt, bodyTxt, countTxt);
    NEBRIX_OPS(d, ClickGotIt, ResetIntroductions);
}

}  // namespace nebrix
