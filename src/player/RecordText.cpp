#include "player/RecordText.h"

#include "player/PlayerRecord.h"
#include "player/RecordKeys.h"

#include <cassert>
#include <cstring>

namespace nebrix {

namespace {

// Reads a record's scalars in key order, and tells whether anything else differs from `was`.
struct Gather {
    const MPlayer& now;
    const MPlayer& was;
    RecordText::Scalars& out;
    size_t count = 0;
    bool other = false;  // a text, a list or the quest counters' presence changed

    template <class T>
    void Same(const T& a, const T& b) {
        if (!(a == b)) other = true;
    }
    template <size_t N>
    void Text(const char (&)[N], std::string MPlayer::*m) {
        Same(now.*m, was.*m);
    }
    template <size_t N>
    void OptionalText(const char (&)[N], std::optional<std::string> MPlayer::*m) {
        Same(now.*m, was.*m);
    }
    template <size_t N, class T>
    void List(const char (&)[N], std::optional<std::vector<T>> MPlayer::*m) {
        Same(now.*m, was.*m);
    }
    template <size_t N>
    void Int(const char (&)[N], int32_t MPlayer::*m) {
        Put(now.*m);
    }
    template <size_t N>
    void Int(const char (&)[N], int32_t QuestTarget::*m) {
        Put((*now.questTarget).*m);
    }
    template <size_t N>
    void Bool(const char (&)[N], bool MPlayer::*m) {
        Put(now.*m);
    }
    template <size_t N>
    bool OpenQuest(const char (&)[N]) {
        if (now.questTarget.has_value() != was.questTarget.has_value()) other = true;
        return now.questTarget.has_value();
    }
    void CloseQuest() {}
    void Put(int32_t v) {
        if (count < out.size()) out[count] = v;
        ++count;
    }
};

// Writes scalars back into a record, in the same order.
struct Scatter {
    MPlayer& to;
    const RecordText::Scalars& from;
    size_t count = 0;

    template <size_t N, class M>
    void Text(const char (&)[N], M) {}
    template <size_t N, class M>
    void OptionalText(const char (&)[N], M) {}
    template <size_t N, class M>
    void List(const char (&)[N], M) {}
    template <size_t N>
    void Int(const char (&)[N], int32_t MPlayer::*m) {
        to.*m = Next();
    }
    template <size_t N>
    void Int(const char (&)[N], int32_t QuestTarget::*m) {
        (*to.questTarget).*m = Next();
    }
    template <size_t N>
    void Bool(const char (&)[N], bool MPlayer::*m) {
        to.*m = Next() != 0;
    }
    template <size_t N>
    bool OpenQuest(const char (&)[N]) {
        return to.questTarget.has_value();
    }
    void CloseQuest() {}
    int32_t Next() { return count < from.size() ? from[count++] : 0; }
};

}  // namespace

RecordText& RecordText::Kept() {
    thread_local RecordText kept;
    return kept;
}

// Flattened: the key walk folds into straight loads once its count is known.
[[gnu::flatten]] bool RecordText::Patch(const MPlayer& player) {
    if (!patchable_) return false;
    Scalars now;
    Gather gather{player, player_, now};
    VisitRecordKeys(gather);
    if (gather.other || gather.count != count_) return false;
    // Most saves change a few numbers: find them first, then rewrite only those. Two at a time:
    // a pair that is the same costs one compare.
    size_t i = 0;
    for (; i + 2 <= count_; i += 2) {
        uint64_t a, b;
        std::memcpy(&a, &now[i], sizeof a);
        std::memcpy(&b, &scalars_[i], sizeof b);
        if (a == b) continue;
        if (now[i] != scalars_[i]) Rewrite(i, now[i]);
        if (now[i + 1] != scalars_[i + 1]) Rewrite(i + 1, now[i + 1]);
    }
    if (i < count_ && now[i] != scalars_[i]) Rewrite(i, now[i]);
    return true;
}

namespace {
constexpr uint32_t kPow10[] = {1,      10,      100,      1000,      10000,
                               100000, 1000000, 10000000, 100000000, 1000000000};

bool HasDigits(uint32_t u, size_t len) {
    if (len == 0 || len > 10) return false;
    return (len == 1 || u >= kPow10[len - 1]) && (len == 10 || u < kPow10[len]);
}
}  // namespace

void RecordText::Rewrite(size_t i, int32_t value) {
    // Nearly every save moves a count that keeps its number of digits, and only its last few
    // digits change: those are written over the old ones until what is left agrees.
    const int32_t was = scalars_[i];
    if (!isBool_[i] && was >= 0 && value >= 0 && HasDigits(uint32_t(value), lengths_[i])) {
        char* p = text_.data() + offsets_[i] + lengths_[i];
        uint32_t n = uint32_t(value), o = uint32_t(was);
        do {
            *--p = char('0' + n % 10);
            n /= 10;
            o /= 10;
        } while (n != o);
        scalars_[i] = value;
        return;
    }
    char buf[RecordWriter::kLongestScalar];
    size_t len = isBool_[i] ? RecordWriter::FormatBool(value != 0, buf)
                            : RecordWriter::FormatInt(value, buf);
    if (len == lengths_[i]) {
        std::memcpy(text_.data() + offsets_[i], buf, len);
    } else {
        text_.replace(offsets_[i], lengths_[i], buf, len);
        const uint32_t delta = uint32_t(len) - uint32_t(lengths_[i]);  // wraps when shorter
        for (size_t j = i + 1; j < count_; ++j) offsets_[j] += delta;
        lengths_[i] = uint8_t(len);
    }
    scalars_[i] = value;
}

const std::string& RecordText::Write(const MPlayer& player) {
    if (!Patch(player)) {
        player_ = player;
        std::vector<RecordWriter::Slot> slots;
        RecordWriter writer(text_, player_, &slots);
        lossless_ = writer.Write();
        Gather gather{player_, player_, scalars_};
        VisitRecordKeys(gather);
        // A record with more scalars than kept is written whole every time.
        patchable_ = gather.count == slots.size() && gather.count <= kMaxScalars;
        count_ = patchable_ ? slots.size() : 0;
        for (size_t i = 0; i < count_; ++i) {
            offsets_[i] = slots[i].offset;
            lengths_[i] = uint8_t(slots[i].length);
            isBool_[i] = slots[i].isBool;
        }
    }
    // Only what the reader would fill or mend differently keeps a text from being known.
    known_ = lossless_ && player.level >= 1 && player.listBackCardUnlock &&
             player.currentQuestStatus && player.questTarget;
    assert(text_ == SerializePlayerRecord(player));
    return text_;
}

const MPlayer* RecordText::ReadsAs(std::string_view text) {
    if (!known_ || text != text_) return nullptr;
    if (patchable_) {
        Scatter scatter{player_, scalars_};
        VisitRecordKeys(scatter);
    }
    return &player_;
}

void RecordText::Remember(std::string_view text, const MPlayer& player) {
    text_.assign(text);
    player_ = player;
    known_ = true;
    patchable_ = false;
    lossless_ = false;
}

void RecordText::Forget() {
    text_.clear();
    count_ = 0;
    known_ = patchable_ = lossless_ = false;
}

}  // namespace nebrix
