#include "scenes/GameTableBuilder.h"

#include "board/Card.h"
#include "board/CardController.h"
#include "board/CardTemplates.h"
#include "board/FxController.h"
#include "board/FxSpecial.h"
#include "board/LoadLevel.h"
#include "board/LoadingStackCard.h"
#include "foundation/AutoRelease.h"
#include "scenes/AutomationHooks.h"
#include "screens/OpenAnim.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/StateSections.h"
#include "platform/Template.h"
#include "platform/Text.h"

#include <nlohmann/json.hpp>

#include <string>

namespace nebrix {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// The waste pile's place and where the stack fans out from (relative to the table).
constexpr Vec3 kStackNode{0, -80, 0};
constexpr Vec3 kWastePile{160, -330, 0};

void SetSprites(CardController& cc) {
    for (int i = 1; i <= 12; ++i) cc.listBackCard.push_back("card_back_" + std::to_string(i));
    cc.goldBackCard = "gold_back_card";
    for (int r = 1; r <= 13; ++r) {
        cc.redCardNumber.push_back("rank_red_" + std::to_string(r));
        cc.blackCardNumber.push_back("rank_black_" + std::to_string(r));
    }
    cc.suitSpade = "suit_spade_big";
    cc.suitClub = "suit_club_big";
    cc.suitDiamond = "suit_diamond_big";
    cc.suitHeart = "suit_heart_big";
    cc.hintGreen = "hint_green";
    cc.hintYellow = "hint_yellow";
    cc.cardFront = "card_front";
    cc.solvingLock = "solving_lock";
    cc.solvingBom = "solving_bom";
    cc.solvingUp = "solving_up";
    cc.solvingDown = "solving_down";
    cc.solvingTwinOne = "solving_twin_one";
    cc.solvingTwinTwo = "solving_twin_two";
    cc.solvingUpDeath = "solving_up_death";
    cc.solvingDownDeath = "solving_down_death";
    cc.solvingGold = "solving_gold";
    cc.solvingLink = "solving_link";
    cc.funcNebrix = "func_nebrix";
    cc.funcRocket = "func_rocket";
    cc.funcUnlock = "func_unlock";
    cc.funcAddThree = "func_add_three";
    cc.funcClearRed = "func_clear_red";
    cc.funcClearBlack = "func_clear_black";
    cc.funcStop = "func_stop";
    cc.funcRemoveBomb = "func_remove_bomb";
    cc.funcWild = "func_wild";
    cc.funcSee = "func_see";
    cc.funcDeath = "func_death";
}

nlohmann::ordered_json Ids(const CardController::CardList& list) {
    auto out = nlohmann::ordered_json::array();
    for (const auto& c : list)
        if (c) out.push_back(c->automationId);
    return out;
}

std::optional<nlohmann::ordered_json> TableSection() {
    if (!CardController::HasInstance()) return std::nullopt;
    auto* cc = CardController::Instance();
    nlohmann::ordered_json t;
    t["canClickCard"] = cc->canClickCard;
    t["chanceFuncCard"] =
        LoadingStackCard::HasInstance() ? LoadingStackCard::Instance()->chanceFuncCard : 0;
    t["solvingCards"] = Ids(cc->solvingCards);
    t["stackCards"] = Ids(cc->stackCards);
    t["listCardsCompleted"] = Ids(cc->listCardsCompleted);
    t["listLastCards"] = Ids(cc->listLastCards);
    auto cards = nlohmann::ordered_json::object();
    for (const auto& ref : cc->AllCards()) {
        Card* c = ref.get();
        if (!c) continue;
        nlohmann::ordered_json j;
        j["cardType"] = static_cast<int>(c->cardType);
        j["solvingType"] = static_cast<int>(c->solvingType);
        j["funcType"] = static_cast<int>(c->funcType);
        j["number"] = c->number;
        j["suit"] = static_cast<int>(c->suit);
        j["isFlip"] = c->isFlip;
        j["top"] = c->top;
        j["isSolved"] = c->isSolved;
        j["canClick"] = c->canClick;
        j["canClickImmediately"] = c->canClickImmediately;
        j["isSee"] = c->isSee;
        j["isBooster"] = c->isBooster;
        j["shown"] = c->gameObject()->activeInHierarchy();
        j["hint"] = c->HintShown();
        j["hintTxt"] = c->HintText();
        int bomb = c->BombSecondsLeft();
        j["bomb"] = bomb >= 0 ? nlohmann::ordered_json(bomb) : nlohmann::ordered_json();
        cards[c->automationId] = std::move(j);
    }
    t["cards"] = std::move(cards);
    return t;
}

// The rocket and bomb explosion: FxController animates each showing; it returns to the pool when
// it has played.
platform::TemplatePtr MakeExplosionPrefab() {
    return platform::Template::Make("rocketExplosionPrefab", [](GameObject* parent) {
        GameObject* go = platform::CreateObject("Explosion", parent);
        go->size = Vec2{260, 260};
        auto* img = go->AddComponent<platform::Image>();
        img->sprite = "explosion";
        img->raycastTarget = false;
        go->AddComponent<AutoRelease>()->timeRelease = 0.6f;
        return go;
    });
}

}  // namespace

void BuildGameTable(GameObject* root) {
    platform::Engine::BuildScope scope;
    GameObject* table = platform::CreateObject("Table", root);

    GameObject* ccObj = platform::CreateObject("CardController", table);
    auto* cc = ccObj->AddComponent<CardController>();
    SetSprites(*cc);
    cc->cardPrefab = MakeCardPrefab();
    cc->cardLayoutPrefab = MakeCardLayoutPrefab();
    cc->rocketPrefab = MakeRocketPrefab();

    // The layout loads first, so an authored stack exists when the stack node starts.
    GameObject* levelObj = platform::CreateObject("LoadLevel", table);
    auto* loadLevel = levelObj->AddComponent<LoadLevel>();

    GameObject* stackObj = platform::CreateObject("LoadingStackCard", table);
    stackObj->localPosition = kStackNode;
    loadLevel->stackNode = stackObj->AddComponent<LoadingStackCard>();

    GameObject* complete = platform::CreateObject("completeNode", table);
    complete->localPosition = kWastePile;
    cc->completeNode = complete;

    GameObject* fxObj = platform::CreateObject("FxController", table);
    auto* fx = fxObj->AddComponent<FxController>();
    fx->rocketExplosionPrefab = MakeExplosionPrefab();
    GameObject* hole = platform::CreateObject("nebrixHole", fxObj);
    // The hole opens over the waste pile, where the swallowed cards spin down to.
    hole->size = Vec2{440, 440};
    hole->localPosition = kWastePile;
    hole->AddComponent<platform::Image>()->sprite = "nebrix_hole";
    hole->GetComponent<platform::Image>()->raycastTarget = false;
    hole->SetActive(false);
    fx->nebrixHole = hole;
    GameObject* wild = platform::CreateObject("wildFx", fxObj);
    wild->size = Vec2{kCardWidth, kCardHeight};
    wild->localPosition = kWastePile;
    wild->AddComponent<platform::Image>()->sprite = "wild_fx";
    wild->GetComponent<platform::Image>()->raycastTarget = false;
    wild->SetActive(false);
    fx->wildFx = wild;

    GameObject* fxNode = platform::CreateObject("fxNode", table);
    cc->fxNode = fxNode;

    GameObject* special = platform::CreateObject("FxSpecial", table);
    auto* banner = special->AddComponent<FxSpecial>();
    GameObject* bannerObj = platform::CreateObject("fx", special);
    // Between the board and the stack, so the effect it names stays in view.
    bannerObj->size = Vec2{820, 140};
    bannerObj->localPosition = Vec3{0, -168, 0};
    bannerObj->AddComponent<OpenAnim>()->baseTime = 0.18f;
    auto* bannerImg = bannerObj->AddComponent<platform::Image>();
    bannerImg->sprite = "banner";
    bannerImg->raycastTarget = false;
    GameObject* txtObj = platform::CreateObject("fxNameTxt", bannerObj);
    txtObj->size = Vec2{600, 100};
    auto* txt = txtObj->AddComponent<platform::Text>();
    txt->fontSize = 56;
    txt->bold = true;
    bannerObj->SetActive(false);
    banner->fx = bannerObj;
    banner->fxNameTxt = txt;

    platform::StateSections::AddSection(30, "table", TableSection);
    SetCardClickHandler([](std::string_view id) {
        Card* card = CardController::FindCardById(id);
        if (!card) return false;
        card->Click();
        return true;
    });
}

}  // namespace nebrix
