// StoredTime: instants saved as text (the time preference keys and record fields).
//
// Contract:
// - ToText(local) writes the decimal of a signed 64-bit value: its low 62 bits are the instant in
//   UTC as ticks (local minus the zone offset in force then, wrapped by 2^62 when negative) and
//   bit 63 is the local-time marker, so the text is negative.
// - FromText reads that back to local time (low 62 bits as UTC, plus the offset at that instant).
//   Text without the marker is read as the plain tick count it holds. Junk, overflow or a result
//   outside DateTime's range give nullopt; it never throws.
// - Both use the process time zone (see Clock).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/DateTime.h"

namespace nebrix::platform {

class StoredTime {
public:
    static std::string ToText(DateTime local);
    static std::optional<DateTime> FromText(std::string_view text);
};

}  // namespace nebrix::platform
