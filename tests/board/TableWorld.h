#pragma once

// The table fixture: the real "Game" scene on a small layout held in memory. Layouts are written
// with the helpers below so each test shows the cards its rule needs and nothing else.

#include "support/TestWorld.h"

#include "board/Card.h"
#include "board/CardController.h"
#include "board/GameController.h"
#include "board/LoadingStackCard.h"
#include "player/PlayerData.h"
#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "platform/EventLog.h"
#include "platform/SceneManager.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace nebrix::testing {

// One board card of a fixture layout.
struct BoardCard {
    int number = 1;
    Types::CardSuit suit = Types::CardSuit::Spade;
    bool isFlip = true;
    std::vector<int> bot = {};
    Types::SolvingType solvingType = Types::SolvingType::Normal;
    float x = 0, y = 0;
};

// One authored stack card, bottom first; the last one is turned by itself at the start.
struct StackCard {
    int number = 1;
    Types::CardSuit suit = Types::CardSuit::Spade;
    Types::FuncType funcType = Types::FuncType::Normal;
};

inline std::string LayoutJson(const std::vector<BoardCard>& board,
                              const std::vector<StackCard>& stack, bool random = false) {
    nlohmann::json j;
    j["isRandomCard"] = random;
    j["cards"] = nlohmann::json::array();
    float x = -400;
    for (const auto& c : board) {
        nlohmann::json cj = {{"x", c.x != 0 ? c.x : x},
                             {"y", c.y != 0 ? c.y : 200.f},
                             {"solvingType", int(c.solvingType)},
                             {"number", c.number},
                             {"suit", int(c.suit)},
                             {"isFlip", c.isFlip},
                             {"bot", c.bot}};
        j["cards"].push_back(cj);
        x += 140;
    }
    if (!stack.empty()) {
        j["stack"] = nlohmann::json::array();
        for (const auto& s : stack)
            j["stack"].push_back(
                {{"number", s.number}, {"suit", int(s.suit)}, {"funcType", int(s.funcType)}});
    }
    return j.dump();
}

class TableWorld : public TestWorld {
protected:
    // Loads "Game" at `level` on this layout and runs until the deal and the first stack card
    // have landed (1.5 s).
    void StartLevel(const std::string& layoutJson, int level = 12, int gold = 10000) {
        RegisterAllScenes();
        platform::Resources::Override("Level/Level" + std::to_string(level), layoutJson);
        BuildPersistentServices();
        PlayerData::Instance()->player.level = level;
        PlayerData::Instance()->player.gold = gold;
        platform::LoadScene("Game");
        Frame();
        Advance(1.5);
        platform::EventLog::Drain();
        audio().entries.clear();
    }
    void StartLevel(const std::vector<BoardCard>& board, const std::vector<StackCard>& stack,
                    int level = 12, int gold = 10000) {
        StartLevel(LayoutJson(board, stack), level, gold);
    }

    CardController& cc() { return *CardController::Instance(); }
    GameController& gc() { return *GameController::Instance(); }
    MPlayer& player() { return PlayerData::Instance()->player; }
    Card& card(const std::string& id) {
        Card* c = CardController::FindCardById(id);
        EXPECT_NE(c, nullptr) << "no card " << id;
        return *c;
    }
    static std::vector<std::string> Ids(const CardController::CardList& list) {
        std::vector<std::string> out;
        for (const auto& c : list) out.push_back(c ? c->automationId : "<gone>");
        return out;
    }
    std::vector<std::string> Waste() { return Ids(cc().listCardsCompleted); }
    std::vector<std::string> Board() { return Ids(cc().solvingCards); }
    std::vector<std::string> Stack() { return Ids(cc().stackCards); }
    std::string WasteTopId() {
        Card* w = cc().WasteTop();
        return w ? w->automationId : "";
    }

    // The sound names played since the last call, in order.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const auto& e : audio().entries)
            if (e.kind == "sound") out.push_back(e.name);
        audio().entries.clear();
        return out;
    }
    int CountSound(const std::string& name) {
        int n = 0;
        for (const auto& e : audio().entries)
            if (e.kind == "sound" && e.name == name) ++n;
        return n;
    }
    // Taps the stack's top card and waits for the landing (0.7 s).
    void TurnStack() {
        cc().ClickTopCardStack();
        Advance(0.75);
    }
};

}  // namespace nebrix::testing
