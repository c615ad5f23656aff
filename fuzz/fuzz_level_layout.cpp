// Feeds arbitrary text to the level layout parser: it must refuse or accept, never crash, and an
// accepted layout must keep the guarantees the table relies on.
#include "board/LevelLayout.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto layout = nebrix::ParseLevelLayout(text, "Level/LevelFuzz");
    if (!layout.ok()) return 0;
    const auto& cards = layout.value().cards;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].number < 1 || cards[i].number > 13) std::abort();
        for (int b : cards[i].bot)
            if (b < 0 || static_cast<size_t>(b) >= cards.size() || static_cast<size_t>(b) == i)
                std::abort();
    }
    return 0;
}
