/*
 * Picks the layout for the player's level, reads it in Awake and builds its cards in Start. Awake
 * leaves a checked layout in layout_; after a failed load that stays empty and Start builds
 * nothing. The board cards go under a new "Layout" node whose LoadingSolvingCard deals them, and
 * an authored stack goes under stackNode for LoadingStackCard to pick up.
 */
#include "board/LoadLevel.h"

#include <optional>

#include "board/Card.h"
#include "board/CardController.h"
#include "board/LoadingSolvingCard.h"
#include "board/LoadingStackCard.h"
#include "player/GameManager.h"
#include "player/PlayerData.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"

#include <string>
#include <vector>

namespace nebrix {

using platform::Vec3;

// maxLevelNow itself still has its own layout: with 100, level 100 loads Level100 and level 101
// draws one. Each call past the limit draws again, so Awake calls once and keeps the answer in
// loadedLevel.
int LoadLevel::ChooseLayoutLevel(int level) const {
    if (level > maxLevelNow) return platform::Random::Range(5, 99);
    return level;
}

namespace {

// A replay or a simulated run loads the same layout again and again: parse each text once.
const platform::Result<LevelLayoutData>& ParseOnce(const std::string& text,
                                                   const std::string& name) {
    static std::string lastName, lastText;
    static std::optional<platform::Result<LevelLayoutData>> last;
    // One entry is kept, failures included. The text is compared as well as the name, so changed
    // text under the same name is parsed again. The next miss overwrites the entry that the
    // returned reference points to.
    if (!last || name != lastName || text != lastText) {
        last = ParseLevelLayout(text, name);
        lastName = name;
        lastText = text;
    }
    return *last;
}

}  // namespace

// The layout is read and checked while the scene wakes, before any start step has run, so a bad
// file stops the level before the stack, the clock or the pre-game items touch the record.
void LoadLevel::Awake() {
    int n = ChooseLayoutLevel(PlayerData::Instance()->player.level);
    loadedLevel = n;
    std::string name = "Level/Level" + std::to_string(n);
    bool missing = false;
    platform::Result<std::string> text = platform::Resources::Load(name, &missing);
    platform::Result<LevelLayoutData> layout =
        text      ? ParseOnce(text.value(), name)
        : missing ? platform::Result<LevelLayoutData>::Fail(name + ": the layout does not exist")
                  : platform::Result<LevelLayoutData>::Fail(text.error());
    if (!layout.ok()) {
        platform::Debug::LogError("Level could not be loaded: " + layout.error());
        GameManager::Instance()->levelLoadError = layout.error();
        // The loop runs over a local list, so switching roots off cannot disturb it. Persistent
        // roots stay active.
        std::vector<platform::GameObject*> roots = platform::Engine::Current().Roots();
        for (platform::GameObject* root : roots)
            if (!root->persistent && root->activeSelf()) root->SetActive(false);
        platform::LoadScene("Home");
        return;
    }
    // A good load wipes the error left by an earlier failed one.
    GameManager::Instance()->levelLoadError.clear();
    // `layout` is a local copy of the cached result, so moving out of it leaves ParseOnce's entry
    // whole.
    layout_ = std::move(layout).value();
}

void LoadLevel::Start() {
    if (layout_) BuildLayout(*layout_);
}

void LoadLevel::BuildLayout(const LevelLayoutData& layout) {
    auto* cc = CardController::Instance();
    platform::Engine::BuildScope scope;
    platform::GameObject* root = platform::CreateObject("Layout", gameObject());
    root->localPosition = Vec3{0, 0, 0};
    root->localScale = Vec3{1, 1, 1};
    // LoadingSolvingCard::Start reads this flag and collects the cards made below root.
    root->AddComponent<LoadingSolvingCard>()->isRandomCard = layout.isRandomCard;

    std::vector<Card*> cards;
    cards.reserve(layout.cards.size());
    for (size_t i = 0; i < layout.cards.size(); ++i) {
        const LevelLayoutCard& lc = layout.cards[i];
        platform::GameObject* go = platform::Instantiate(*cc->cardPrefab, root);
        // The number is the card's position in the file, so "b12" is the card that parse errors
        // call "card 12".
        go->name = "b" + std::to_string(i);
        go->localPosition = Vec3{lc.x, lc.y, 0};
        Card* card = go->GetComponent<Card>();
        card->cardType = Types::CardType::SOLVING;
        card->solvingType = lc.solvingType;
        card->number = lc.number;
        card->suit = static_cast<Types::CardSuit>(lc.suit);
        card->isFlip = lc.isFlip;
        card->automationId = go->name;
        cards.push_back(card);
        cc->RegisterCard(card);
    }
    // A second pass, because a card may lie on one that comes later in the list and does not exist
    // until the first loop ends. The positions were range-checked by the parser, so they index
    // directly.
    for (size_t i = 0; i < layout.cards.size(); ++i)
        for (int b : layout.cards[i].bot) cards[i]->bot.push_back(cards[static_cast<size_t>(b)]);

    if (!layout.hasStack || !stackNode) return;
    // Makes LoadingStackCard::Start adopt the children created here instead of generating a stack.
    // Without an authored stack the node keeps its own setting.
    stackNode->isRandomCard = false;
    for (const LevelLayoutStackCard& sc : layout.stack) {
        platform::GameObject* go = platform::Instantiate(*cc->cardPrefab, stackNode->gameObject());
        // The same spot LoadingStackCard uses for generated cards; MoveCardStack fans them out
        // from here in file order.
        go->localPosition = Vec3{-650, -250, 0};
        Card* card = go->GetComponent<Card>();
        card->cardType = Types::CardType::STACK;
        card->funcType = sc.funcType;
        card->number = sc.number;
        card->suit = static_cast<Types::CardSuit>(sc.suit);
        card->automationId = cc->NextStackId();
        go->name = card->automationId;
        cc->RegisterCard(card);
    }
}

}  // namespace nebrix
