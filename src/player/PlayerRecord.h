#pragma once

// The saved form of the player record: compact JSON, keys in field order, null for a missing
// text or list. Parsing never throws and needs no engine, so the fuzzer drives it directly.

#include "player/MPlayer.h"

#include <string>
#include <string_view>

namespace nebrix {

struct ParseReport {
    bool badJson = false;      // not JSON, or not an object: started from a new player
    bool filledLists = false;  // a list was missing, null or not a list
    bool filledQuest = false;  // questTarget was missing, null or not an object
    int wrongTypedFields = 0;  // fields that kept their default because of their type
    int outOfRangeFields = 0;  // fields that kept their default because of their value
    bool NeedsMending() const {
        return badJson || filledLists || filledQuest || wrongTypedFields > 0 ||
               outOfRangeFields > 0;
    }
    // One line telling what was mended; empty when nothing was.
    std::string Describe() const;
};

std::string SerializePlayerRecord(const MPlayer& player);

// Reads a stored record: constructor defaults first, then every key that reads well. A missing,
// null or mistyped list or questTarget is filled with the new-player value; text that is not a
// JSON object gives a new player, and so does text nested deeper than any record (it is never
// walked). A level below 1 keeps the default. `report` may be null.
MPlayer ParsePlayerRecord(std::string_view text, ParseReport* report);

}  // namespace nebrix
