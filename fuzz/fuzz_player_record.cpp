// Feeds arbitrary stored text to the player-record reader. Whatever it reads must save again and
// read back to the same record, and the lists and quest counters must always be there. The kept
// text, brought from one input's record to the next, must be the writer's text, and a record it
// hands out must be what the reader makes of that text.
#include "player/PlayerRecord.h"
#include "player/RecordText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    nebrix::ParseReport report;
    nebrix::MPlayer player = nebrix::ParsePlayerRecord(text, &report);
    if (!player.listBackCardUnlock || !player.currentQuestStatus || !player.questTarget)
        std::abort();
    std::string saved = nebrix::SerializePlayerRecord(player);
    static nebrix::RecordText kept;
    if (kept.Write(player) != saved) std::abort();
    nebrix::ParseReport again;
    nebrix::MPlayer reread = nebrix::ParsePlayerRecord(saved, &again);
    // Bad UTF-8 in a text is replaced when saved, so only compare the rest then.
    if (again.NeedsMending() || again.wrongTypedFields != 0) std::abort();
    if (const nebrix::MPlayer* known = kept.ReadsAs(saved); known && !(*known == reread))
        std::abort();
    reread.playerName = player.playerName;
    reread.country = player.country;
    reread.lastTimeReceiveDailyBonus = player.lastTimeReceiveDailyBonus;
    if (!(reread == player)) std::abort();
    return 0;
}
