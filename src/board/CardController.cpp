#include "board/CardController.h"

#include "board/GameController.h"
#include "board/GameUIController.h"
#include "board/LoadingStackCard.h"
#include "foundation/SoundManager.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace nebrix {

using platform::Ref;
namespace Tweens = platform::Tweens;
using platform::Vec3;

void CardController::Awake() {
    Singleton<CardController>::Awake();
    if (IsDuplicate()) return;
    CreateListCard();
}

void CardController::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, canClickCard);
    NEBRIX_OPS(d, ClickTopCardStack, ClickButtonReturn, SeeCardSolving, ClickFuncBom,
               ClickCardUnlock, ClickFuncStop, UpCardLose);
    d.Op("AddMoreCardToStack", platform::Operation([this](const platform::CallArgs& a) {
             AddMoreCardToStack(a.Int(0));
             return nlohmann::json();
         }));
}

// --- Board and waste pile ---------------------------------------------------------------------

Card* CardController::WasteTop() const {
    return listCardsCompleted.empty() ? nullptr : listCardsCompleted.back().get();
}

platform::Vec3 CardController::WastePosition() const {
    return completeNode ? completeNode->position() : Vec3{};
}

void CardController::RemoveCardSolving(Card* card) {
    // Compared as pointers: a Ref made for the comparison would be resolved at every element.
    auto it = std::find_if(solvingCards.begin(), solvingCards.end(),
                           [card](const Ref<Card>& c) { return c.get() == card; });
    if (it == solvingCards.end()) return;
    solvingCards.erase(it);
    if (!solvingCards.empty()) return;
    auto* gc = GameController::Instance();
    if (gc->gameState == Types::GameState::Endgame) return;
    gc->gameState = Types::GameState::Endgame;
    gc->StartWinSequence();
}

void CardController::ShowButtonReturn() {
    if (!GameUIController::HasInstance()) return;
    if (listCardsCompleted.size() >= 2)
        GameUIController::Instance()->OpenButtonReturn();
    else
        GameUIController::Instance()->HiddenButtonReturn();
}

void CardController::ResetReturn() {
    listLastCards.clear();
    if (GameUIController::HasInstance()) GameUIController::Instance()->HiddenButtonReturn();
}

// --- Input gate ------------------------------------------------------------------------------

ClickGate::Hold CardController::HoldClicks() {
    ClickGate::Hold hold = gate_.Take();
    canClickCard = gate_.Open();
    return hold;
}

void CardController::ReleaseClicks(ClickGate::Hold& hold) {
    gate_.Release(hold);
    canClickCard = gate_.Open();
}

void CardController::HitByEffect(Card* card, bool clickByFuncCard) {
    if (!card || card->isSolved || card->cardType != Types::CardType::SOLVING) return;
    // A board card that has not landed yet has no face to play.
    if (!card->cardLayout) return;
    card->canClickImmediately = true;
    card->ClickCardSolving(clickByFuncCard);
    // A link card, a shaking card or one turned face down meanwhile is not affected.
    if (!card->isSolved) card->canClickImmediately = false;
}

// --- Deck -------------------------------------------------------------------------------------

void CardController::CreateListCard() {
    for (int v = 1; v <= 52; ++v) listCardsVariable.push_back(v);
    // Only the first 52 places take part, and r never reaches 51: the shuffle as authored.
    for (int p = 0; p < 52; ++p) {
        int r = platform::Random::Range(0, 51);
        std::swap(listCardsVariable[static_cast<size_t>(p)],
                  listCardsVariable[static_cast<size_t>(r)]);
    }
}

int32_t CardController::TakeDeckValue() {
    if (listCardsVariable.empty()) CreateListCard();
    int32_t v = listCardsVariable.back();
    listCardsVariable.pop_back();
    return v;
}

void CardController::ApplyDeckValue(int32_t value, int32_t& number, Types::CardSuit& suit) {
    number = value % 13 + 1;
    // Rounded to nearest, halves to even (the default rounding mode).
    int s = static_cast<int>(std::nearbyint(static_cast<float>(value) / 13.f));
    if (s >= 1 && s <= 4) suit = static_cast<Types::CardSuit>(s);
}

// --- Draw stack -------------------------------------------------------------------------------

void CardController::ClickTopCardStack() {
    if (stackCards.empty()) return;
    if (Card* top = stackCards.back().get()) top->Click();
}

void CardController::TweenCardStackForward(bool isBooter) {
    if (isBooter) return;
    for (auto& c : stackCards) {
        Card* card = c.get();
        if (!card) continue;
        platform::GameObject* go = card->gameObject();
        Tweens::LocalMove(go, go->localPosition + Vec3{20, 0, 0}, 0.1f);
    }
}

void CardController::AddMoreCardToStack(int number) {
    AddMoreCards(number, 0);
}

void CardController::AddMoreCards(int number, ClickGate::Hold hold) {
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlaySound(SoundType::SoundName::MoreCard, 1);
    if (GameUIController::HasInstance()) GameUIController::Instance()->HidenOutOfMove();
    ResetReturn();
    StartRoutine(IEAddMoreCard(number, hold));
}

platform::Routine CardController::IEAddMoreCard(int k, ClickGate::Hold hold) {
    auto* lsc = LoadingStackCard::Instance();
    while (k > 0) {
        Card* card = lsc->CreateACardStack();
        platform::GameObject* go = card->gameObject();
        go->SetAsFirstSibling();
        Vec3 at{lsc->initPostion.x + 20.f * static_cast<float>(k), lsc->initPostion.y - 70.f, 0};
        if (!stackCards.empty() && stackCards.front())
            at = stackCards.front()->gameObject()->localPosition + Vec3{-20, -70, 0};
        go->localPosition = at;
        Tweens::LocalMove(go, at + Vec3{0, 70, 0}, 0.2f);
        Ref<Card> made(card);
        co_await platform::Wait(0.21f);
        if (made) stackCards.insert(stackCards.begin(), made);
        --k;
    }
    // A bought sequence never closed the table, so it reopens nothing that another still holds.
    ReleaseClicks(hold);
    if (listCardsCompleted.empty()) ClickTopCardStack();
    co_await platform::NextFrame();
}

// --- Target selections ------------------------------------------------------------------------

namespace {

using T = TableRules::Targets;

CardController::CardList Select(const CardController::CardList& cards, T targets) {
    CardController::CardList out;
    for (const auto& c : cards)
        if (c && TableRules::IsTarget(targets, c->AsTableCard())) out.push_back(c);
    return out;
}

bool Any(const CardController::CardList& cards, T targets) {
    for (const auto& c : cards)
        if (c && TableRules::IsTarget(targets, c->AsTableCard())) return true;
    return false;
}

}  // namespace

CardController::CardList CardController::getListCardNebrix() const {
    return Select(solvingCards, T::Nebrix);
}
CardController::CardList CardController::getListCardRocket() const {
    return Select(solvingCards, T::Rocket);
}
CardController::CardList CardController::getListCardSolvingRed() const {
    return Select(solvingCards, T::Red);
}
CardController::CardList CardController::getListCardSolvingBlack() const {
    return Select(solvingCards, T::Black);
}
CardController::CardList CardController::getListCardLock() const {
    return Select(solvingCards, T::Lock);
}
CardController::CardList CardController::getListCardBom() const {
    return Select(solvingCards, T::Bom);
}
CardController::CardList CardController::getListCardNeedStop() const {
    return Select(solvingCards, T::NeedStop);
}
bool CardController::CheckCardLock() const {
    return Any(solvingCards, T::Lock);
}
bool CardController::CheckCardUpDown() const {
    return Any(solvingCards, T::NeedStop);
}
bool CardController::CheckCardBom() const {
    return Any(solvingCards, T::Bom);
}

// --- Special kinds ----------------------------------------------------------------------------

void CardController::CheckCardUpAndDown() {
    // Every stack turn asks; most tables have no rising or falling card to list.
    if (!CheckCardUpDown()) return;
    for (auto& c : getListCardNeedStop())
        if (c) c->CheckUpAndDown();
}

Card* CardController::FindCardTwin(Card* card) const {
    std::optional<Types::SolvingType> want = TableRules::PartnerOf(card->solvingType);
    if (!want) return nullptr;
    for (const auto& c : solvingCards)
        if (c && c->isFlip && !c->isSolved && c->solvingType == *want) return c.get();
    return nullptr;
}

// --- Snapshot ---------------------------------------------------------------------------------

TableState CardController::Snapshot(std::vector<Card*>* order) const {
    TableState state;
    std::vector<Card*> cards;
    Snapshot(state, cards);
    if (order) *order = std::move(cards);
    return state;
}

// Numbers each card once per look into reused lists. A card keeps the number of the last look
// that met it and its index there, so a card met before is found in one read, with no table.
class CardController::LookIndex {
public:
    LookIndex(TableState& state, std::vector<Card*>& cards) : state_(state), cards_(cards) {
        // Numbered per thread, so no card keeps a mark of a look that could come again.
        static thread_local uint64_t looks = 0;
        look_ = ++looks;
        cards.clear();
        state.cards.clear();
        state.board.clear();
        state.stack.clear();
        state.waste.clear();
    }
    // The inner lists keep their storage: those beyond this look's cards wait, storage and all,
    // for a later look that meets more cards, instead of being freed and grown again.
    ~LookIndex() {
        auto& spare = Spare();
        while (state_.bot.size() > used_) {
            spare.push_back(std::move(state_.bot.back()));
            state_.bot.pop_back();
        }
    }
    LookIndex(const LookIndex&) = delete;
    LookIndex& operator=(const LookIndex&) = delete;

    int operator()(Card* c) { return c->snapshotLook_ == look_ ? c->snapshotIndex_ : Meet(c); }
    // Lists the cards card i lies on, numbering those not met yet.
    void Covers(size_t i) {
        for (const auto& b : cards_[i]->bot)
            if (Card* under = b.get()) {
                int j = (*this)(under);
                state_.bot[i].push_back(j);
            }
    }

private:
    int Meet(Card* c) {
        c->snapshotLook_ = look_;
        c->snapshotIndex_ = int(cards_.size());
        cards_.push_back(c);
        state_.cards.push_back(c->AsTableCard());
        if (used_ == state_.bot.size()) AddCoverList();
        state_.bot[used_++].clear();
        return c->snapshotIndex_;
    }
    // Rare (a look that meets more cards than any before it), so kept out of the meeting's way.
    [[gnu::noinline]] void AddCoverList() {
        auto& spare = Spare();
        if (spare.empty()) {
            state_.bot.emplace_back();
        } else {
            state_.bot.push_back(std::move(spare.back()));
            spare.pop_back();
        }
    }

    static std::vector<std::vector<int>>& Spare() {
        static thread_local std::vector<std::vector<int>> spare;
        return spare;
    }

    TableState& state_;
    std::vector<Card*>& cards_;
    uint64_t look_ = 0;
    size_t used_ = 0;
};

void CardController::Snapshot(TableState& state, std::vector<Card*>& cards) const {
    LookIndex index(state, cards);
    for (const auto& c : solvingCards)
        if (Card* card = c.get()) state.board.push_back(index(card));
    for (const auto& c : stackCards)
        if (Card* card = c.get()) state.stack.push_back(index(card));
    for (const auto& c : listCardsCompleted)
        if (Card* card = c.get()) state.waste.push_back(index(card));
    // The cards found through covers join as they are met (cleared ones included).
    for (size_t i = 0; i < cards.size(); ++i) index.Covers(i);
}

void CardController::LookForPlay(TableState& state, std::vector<Card*>& cards) const {
    LookIndex index(state, cards);
    for (const auto& c : solvingCards)
        if (Card* card = c.get()) state.board.push_back(index(card));
    // The waste's top as the whole look sees it: its last live card.
    for (auto it = listCardsCompleted.rbegin(); it != listCardsCompleted.rend(); ++it)
        if (Card* card = it->get()) {
            state.waste.push_back(index(card));
            break;
        }
    // A face-down card is never played, so only what the face-up ones lie on is read.
    for (size_t i = 0, n = state.board.size(); i < n; ++i)
        if (state.cards[size_t(state.board[i])].isFlip) index.Covers(size_t(state.board[i]));
}

// --- Automation -------------------------------------------------------------------------------

void CardController::RegisterCard(Card* card) {
    allCards_.push_back(card);
}

Card* CardController::FindCardById(std::string_view id) {
    if (!HasInstance()) return nullptr;
    for (const auto& c : Instance()->allCards_)
        if (c && c->automationId == id) return c.get();
    return nullptr;
}

}  // namespace nebrix
