#pragma once

// The stored record's text kept with the record it was written from. A save that changed only
// numbers or true/false rewrites just those in place, and a level's start that finds the kept
// text in the store takes the record from here instead of parsing it.

#include "player/MPlayer.h"
#include "player/RecordWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nebrix {

class RecordText {
public:
    // One a thread, as tests may use the store from threads of their own.
    static RecordText& Kept();

    // Brings the text up to `player` and returns it: the bytes SerializePlayerRecord gives.
    const std::string& Write(const MPlayer& player);

    // The record `text` reads as, when it is the kept text and that is known; else nullptr.
    const MPlayer* ReadsAs(std::string_view text);

    // A stored text and what it was parsed as (with nothing mended). The next Write writes whole,
    // since a text from elsewhere may be laid out differently.
    void Remember(std::string_view text, const MPlayer& player);

    void Forget();

    // Numbers and true/false of a record, in key order.
    static constexpr size_t kMaxScalars = 48;
    using Scalars = std::array<int32_t, kMaxScalars>;

private:
    bool Patch(const MPlayer& player);
    [[gnu::noinline]] void Rewrite(size_t i, int32_t value);

    std::string text_;
    // The record the text was written from; its scalars are brought up to date from scalars_
    // only when it is asked for.
    MPlayer player_;
    // Where each scalar stands in text_, its length and kind, and its value.
    size_t count_ = 0;
    std::array<uint32_t, kMaxScalars> offsets_{};
    std::array<uint8_t, kMaxScalars> lengths_{};
    std::array<bool, kMaxScalars> isBool_{};
    Scalars scalars_{};
    bool known_ = false;      // text_ reads back as the record
    bool patchable_ = false;  // text_ is the writer's own, the arrays below describe it
    bool lossless_ = false;   // every text in player_ is written so it reads back as it is
};

}  // namespace nebrix
