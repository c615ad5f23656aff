#pragma once

// An instant as the backend writes it in answers and logs: "2026-12-23T04:30:00.250Z" (UTC,
// milliseconds).

#include <cstdint>
#include <string>

namespace nebrix::backend {

// `micros` since 1970, UTC.
std::string IsoTime(std::int64_t micros);

}  // namespace nebrix::backend
