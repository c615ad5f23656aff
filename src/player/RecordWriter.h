#pragma once

// Writes the record's text directly: it is saved on every gold change, and building a JSON tree
// for each save costs more than the play itself. The output is what the general serializer
// writes (compact, keys in record order, null for a missing text or list). Internal to player/.

#include "player/MPlayer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace nebrix {

class RecordWriter {
public:
    // Where a number or true/false stands in the text, in key order (quest counters included
    // when the record has them).
    struct Slot {
        uint32_t offset = 0;
        uint16_t length = 0;
        bool isBool = false;
    };
    static constexpr size_t kLongestScalar = 11;  // "-2147483648"

    // Writes into `out` from its start; `slots`, when given, receives every scalar's place.
    RecordWriter(std::string& out, const MPlayer& player, std::vector<Slot>* slots = nullptr);

    // Writes the whole record. False when some text would not read back as it is (bytes that
    // are not UTF-8 are written as U+FFFD).
    bool Write();

    // A scalar's text; returns its length. `out` holds at least kLongestScalar characters.
    static size_t FormatInt(int32_t v, char* out);
    static size_t FormatBool(bool v, char* out);

    // The key walk (RecordKeys.h).
    template <size_t N>
    void Text(const char (&key)[N], std::string MPlayer::*m) {
        Key(key);
        String(p_.*m);
    }
    template <size_t N>
    void OptionalText(const char (&key)[N], std::optional<std::string> MPlayer::*m) {
        Key(key);
        if (p_.*m)
            String(*(p_.*m));
        else
            Null();
    }
    template <size_t N>
    void Int(const char (&key)[N], int32_t MPlayer::*m) {
        Key(key);
        Scalar(p_.*m);
    }
    template <size_t N>
    void Int(const char (&key)[N], int32_t QuestTarget::*m) {
        Key(key);
        Scalar((*p_.questTarget).*m);
    }
    template <size_t N>
    void Bool(const char (&key)[N], bool MPlayer::*m) {
        Key(key);
        Scalar(p_.*m);
    }
    template <size_t N, class T>
    void List(const char (&key)[N], std::optional<std::vector<T>> MPlayer::*m) {
        Key(key);
        const auto& list = p_.*m;
        if (!list) {
            Null();
            return;
        }
        Put('[');
        char* p = nullptr;
        for (size_t i = 0; i < list->size(); ++i) {
            p = Room(kLongestScalar + 1);
            size_t n = 0;
            if (i) p[n++] = ',';
            if constexpr (std::is_same_v<T, bool>)
                n += FormatBool((*list)[i], p + n);
            else
                n += FormatInt((*list)[i], p + n);
            len_ += n;
        }
        Put(']');
    }
    template <size_t N>
    bool OpenQuest(const char (&key)[N]) {
        Key(key);
        if (!p_.questTarget) {
            Null();
            return false;
        }
        Put('{');
        first_ = true;
        return true;
    }
    void CloseQuest() {
        Put('}');
        first_ = false;
    }

private:
    // Keys are literals: their length is known at compile time.
    template <size_t N>
    void Key(const char (&key)[N]) {
        char* p = Room(N + 3);
        char* q = p;
        if (!first_) *q++ = ',';
        first_ = false;
        *q++ = '"';
        std::memcpy(q, key, N - 1);
        q += N - 1;
        *q++ = '"';
        *q++ = ':';
        len_ += size_t(q - p);
    }
    template <class T>
    void Scalar(T v) {
        char* p = Room(kLongestScalar);
        size_t n = 0;
        if constexpr (std::is_same_v<T, bool>)
            n = FormatBool(v, p);
        else
            n = FormatInt(v, p);
        if (slots_) slots_->push_back({uint32_t(len_), uint16_t(n), std::is_same_v<T, bool>});
        len_ += n;
    }
    void String(const std::string& s);
    void Null() { Put("null", 4); }
    char* Room(size_t n) {
        if (len_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, len_ + n));
        return out_.data() + len_;
    }
    void Put(const char* text, size_t n) {
        std::memcpy(Room(n), text, n);
        len_ += n;
    }
    void Put(char c) {
        *Room(1) = c;
        ++len_;
    }

    std::string& out_;
    const MPlayer& p_;
    std::vector<Slot>* slots_;
    size_t len_ = 0;
    bool first_ = true;
    bool lossless_ = true;
};

}  // namespace nebrix
