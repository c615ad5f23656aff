/*
 * Converts local times to signed 64-bit decimal text and back. Writing takes the time to UTC,
 * wraps it if negative and marks it; reading undoes those steps in reverse order. The constants
 * here fix the layout for both directions, so changing one changes how text already saved is read.
 */
#include "platform/StoredTime.h"

#include <charconv>
#include <cstdint>

#include "platform/Clock.h"

namespace nebrix::platform {
namespace {

constexpr uint64_t kLocalMarker = uint64_t{1} << 63;
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
constexpr int64_t kTicksCeiling = int64_t{1} << 62;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string StoredTime::ToText(DateTime local) {
    int64_t utc = local.ticks - Clock::UtcOffsetSeconds(local) * DateTime::kTicksPerSecond;
    // Tick 0 in a zone one hour ahead is -1 h in UTC, stored as 2^62 minus 1 h.
    if (utc < 0) utc += kTicksCeiling;
    uint64_t bits = (static_cast<uint64_t>(utc) & kTicksMask) | kLocalMarker;
    return std::to_string(static_cast<int64_t>(bits));
}

std::optional<DateTime> StoredTime::FromText(std::string_view text) {
    // Surrounding blanks and a leading '+' are accepted, as a general number reader would.
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    if (begin < end && text[begin] == '+') {
        ++begin;
        // from_chars takes a '-' itself, so without this check "+-5" would be read as -5.
        if (begin < end && text[begin] == '-') return std::nullopt;
    }
    if (begin == end) return std::nullopt;
    int64_t value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;

    uint64_t bits = static_cast<uint64_t>(value);
    if ((bits & kLocalMarker) == 0) {
        DateTime plain{static_cast<int64_t>(bits & kTicksMask)};
        if (!plain.IsValid()) return std::nullopt;
        return plain;
    }
    int64_t utc = static_cast<int64_t>(bits & kTicksMask);
    // Values in the last day below 2^62 are taken as wrapped negatives, so 2^62 minus 1 h becomes
    // -1 h again.
    if (utc > kTicksCeiling - DateTime::kTicksPerDay) utc -= kTicksCeiling;
    int64_t local = utc + Clock::UtcOffsetAtUtc(DateTime{utc}) * DateTime::kTicksPerSecond;
    DateTime out{local};
    if (!out.IsValid()) return std::nullopt;
    return out;
}

}  // namespace nebrix::platform
