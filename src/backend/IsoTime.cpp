/*
 * Formats microseconds as UTC text, splitting off whole seconds for `gmtime_r` and cutting, not
 * rounding, the rest to milliseconds: 1250999 ends in "01.250Z".
 */
#include "backend/IsoTime.h"

#include <cstdio>
#include <ctime>

namespace nebrix::backend {

std::string IsoTime(std::int64_t micros) {
    std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char out[64];
    std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(micros % 1000000 / 1000));
    return out;
}

}  // namespace nebrix::backend
