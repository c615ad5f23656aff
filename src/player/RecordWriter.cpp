#include "player/RecordWriter.h"

#include "player/RecordKeys.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace nebrix {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
}

RecordWriter::RecordWriter(std::string& out, const MPlayer& player, std::vector<Slot>* slots)
    : out_(out), p_(player), slots_(slots) {
    // A kept buffer keeps its size: a record is rarely longer than the last.
    if (out_.size() < 1024) out_.resize(1024);
    if (slots_) slots_->clear();
}

bool RecordWriter::Write() {
    Put('{');
    first_ = true;
    VisitRecordKeys(*this);
    Put('}');
    out_.resize(len_);
    return lossless_;
}

size_t RecordWriter::FormatInt(int32_t v, char* out) {
    auto [end, ec] = std::to_chars(out, out + kLongestScalar, v);
    (void)ec;
    return size_t(end - out);
}

size_t RecordWriter::FormatBool(bool v, char* out) {
    if (v) {
        std::memcpy(out, "true", 4);
        return 4;
    }
    std::memcpy(out, "false", 5);
    return 5;
}

void RecordWriter::String(const std::string& s) {
    bool plain = true;
    for (unsigned char c : s)
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    if (plain) {
        char* p = Room(s.size() + 2);
        p[0] = '"';
        std::memcpy(p + 1, s.data(), s.size());
        p[s.size() + 1] = '"';
        len_ += s.size() + 2;
        return;
    }
    // Escapes and any non-ASCII text (including bad UTF-8) go the serializer's own way.
    std::string escaped = nlohmann::ordered_json(s).dump(
        -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // A replaced byte reads back as U+FFFD; a text that holds U+FFFD itself is not told apart.
    if (escaped.find(kReplacement) != std::string::npos) lossless_ = false;
    Put(escaped.data(), escaped.size());
}

}  // namespace nebrix
