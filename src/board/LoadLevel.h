#pragma once

// Loads the layout of the player's level when the scene starts and makes its board cards (and an
// authored draw stack) under this node and the stack node.

#include "board/LevelLayout.h"
#include "platform/Component.h"
#include "platform/Handle.h"

#include <optional>
#include <string>

namespace nebrix {

class LoadingStackCard;

class LoadLevel : public platform::Component {
    NEBRIX_CLASS(LoadLevel)
public:
    int32_t maxLevelNow = 100;
    platform::Ref<LoadingStackCard> stackNode;

    void Awake() override;
    void Start() override;

    // The level whose layout is loaded for player level `level` (draws for levels past the last).
    int ChooseLayoutLevel(int level) const;
    // Builds the layout's cards; the dealing component starts by itself.
    void BuildLayout(const LevelLayoutData& layout);
    int loadedLevel = 0;

private:
    std::optional<LevelLayoutData> layout_;
};

}  // namespace nebrix
