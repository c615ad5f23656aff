#pragma once

// Level layouts: the JSON resources "Level/LevelN". ParseLevelLayout checks everything the table
// relies on (kinds, ranks, cover references, no cover cycle) so a bad file is refused with an
// error naming the resource, the card and the field instead of breaking the level half-way.

#include "foundation/Types.h"
#include "platform/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace nebrix {

struct LevelLayoutCard {
    float x = 0;
    float y = 0;
    Types::SolvingType solvingType = Types::SolvingType::Normal;
    int32_t number = 1;
    int32_t suit = 1;  // 0: unset
    bool isFlip = false;
    std::vector<int> bot;
};

struct LevelLayoutStackCard {
    int32_t number = 1;
    int32_t suit = 1;
    Types::FuncType funcType = Types::FuncType::Normal;
};

struct LevelLayoutData {
    bool isRandomCard = false;
    std::vector<LevelLayoutCard> cards;
    bool hasStack = false;  // an authored draw stack, bottom card first
    std::vector<LevelLayoutStackCard> stack;
};

platform::Result<LevelLayoutData> ParseLevelLayout(std::string_view json,
                                                   std::string_view resourceName);

}  // namespace nebrix
