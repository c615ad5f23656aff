#pragma once

// Builds the draw stack when the level starts (generated, or the authored cards below this node),
// fans it out and turns its first card by itself.

#include "board/Card.h"
#include "foundation/Singleton.h"
#include "platform/Math.h"

namespace nebrix {

class LoadingStackCard : public Singleton<LoadingStackCard> {
    NEBRIX_CLASS(LoadingStackCard)
public:
    bool isRandomCard = true;
    int32_t numOfStack = 20;
    platform::Vec3 initPostion{};
    int32_t chanceFuncCard = 7;
    bool isTestMode = false;

    void Awake() override;
    void Start() override;
    void Describe(platform::Describer& d) override;

    static int ChanceForLevel(int level);

    void MoveCardStack();
    void MoveReturnCardStack();
    Card* CreateACardStack();
    Card* CreateCardNormal();
    Card* CreateCardFunc();

private:
    Card* MakeStackCard();
    bool CheckLucky();
};

}  // namespace nebrix
