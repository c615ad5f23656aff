// Debug: the game's log, fanned out to sinks.
//
// Contract:
// - Log, LogWarning and LogError may be called from any thread; each line reaches every sink
//   whole. Sinks run on the logging thread, outside the internal lock, so a sink may log again.
// - AddSink returns an id for RemoveSink. After RemoveSink returns, the sink gets no new lines
//   (a line already being delivered on another thread may still finish).
// - The stderr sink is on by default (SetStderr). OpenLogFile appends to a file, flushed per line;
//   past 1 MiB it is moved to "<path>.1" and a fresh file started. CloseLogFile stops it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace nebrix::platform {

enum class LogLevel { Log, Warning, Error };

class Debug {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static void SetStderr(bool on);
    static Status OpenLogFile(const std::string& path);
    static void CloseLogFile();

    static const char* LevelName(LogLevel level);

    // The size past which the log file is rotated.
    static constexpr long kMaxLogFileBytes = 1024 * 1024;
};

}  // namespace nebrix::platform
