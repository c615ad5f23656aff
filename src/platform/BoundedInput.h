// BoundedInput: reading what comes from outside the program without trusting its size or shape.
//
// Contract:
// - ReadFile(path, maxBytes) gives the whole content of a regular file (links followed) of at
//   most maxBytes. A device, FIFO, socket or directory is refused without reading a byte (and
//   without waiting for a FIFO's writer); so is a file larger than the limit, checked before the
//   read and again while reading, for files that grow. `missing`, when given, is set when the
//   file does not exist, so optional files can stay quiet.
// - CheckNesting(text, maxDepth) fails when arrays and objects nest deeper than maxDepth. It is a
//   flat scan (strings skipped, no recursion) meant to run before any JSON parser or tree walk.
// Error texts name the path and the limit. Thread-safe; no state.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace nebrix::platform {

class BoundedInput {
public:
    // Authored text: levels, config, settings, scripts. Far above any real one.
    static constexpr size_t kMaxTextFileBytes = 4u << 20;
    // Deeper than any record, layout or request of the game's own by a wide margin.
    static constexpr int kMaxJsonDepth = 64;

    static Result<std::string> ReadFile(const std::string& path, size_t maxBytes,
                                        bool* missing = nullptr);
    static Status CheckNesting(std::string_view text, int maxDepth = kMaxJsonDepth);
};

}  // namespace nebrix::platform
