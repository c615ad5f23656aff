/*
 * Writes each log line to stderr and an optional file, then hands the raw text to the registered
 * sinks. One mutex-guarded static holds the outputs, the sinks and the file's size, so lines from
 * several threads do not mix. The size is counted as lines are written, and passing the limit
 * moves the file aside and starts a new one.
 */
#include "platform/Debug.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace nebrix::platform {
namespace {

struct LogState {
    std::mutex mutex;
    // Shared so that Write can go on calling a sink that is removed meanwhile.
    std::map<int, std::shared_ptr<Debug::Sink>> sinks;
    int nextId = 1;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::string filePath;
    long fileBytes = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Called with the lock held.
void RotateIfFull(LogState& s) {
    if (!s.file || s.fileBytes <= Debug::kMaxLogFileBytes) return;
    std::fclose(s.file);
    std::string old = s.filePath + ".1";
    // Replaces an earlier ".1", so one former log is kept besides the current one.
    std::rename(s.filePath.c_str(), old.c_str());
    s.file = std::fopen(s.filePath.c_str(), "a");
    s.fileBytes = 0;
    // Line buffering passes each finished line on to the system, so a crash of the game does not
    // lose it.
    if (s.file) setvbuf(s.file, nullptr, _IOLBF, 0);
}

}  // namespace

const char* Debug::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
            return "log";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}

void Debug::Log(std::string_view text) {
    Write(LogLevel::Log, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Debug::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::vector<std::shared_ptr<Sink>> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.toStderr || s.file) {
            std::string line = Stamp() + " [" + LevelName(level) + "] ";
            line.append(text);
            line.push_back('\n');
            if (s.toStderr) std::fwrite(line.data(), 1, line.size(), stderr);
            if (s.file) {
                std::fwrite(line.data(), 1, line.size(), s.file);
                s.fileBytes += static_cast<long>(line.size());
                RotateIfFull(s);
            }
        }
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Runs after the lock is released, so a sink may itself log or add and remove sinks without
    // deadlock. A sink removed during this pass can still receive this line. Sinks run in the
    // order they were added, as ids only grow.
    for (auto& sink : sinks) (*sink)(level, text);
}

int Debug::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::make_shared<Sink>(std::move(sink)));
    return id;
}

void Debug::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Debug::SetStderr(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

// Closes the current log before trying the new path, so a failure leaves no log file open.
Status Debug::OpenLogFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) {
        s.filePath.clear();
        return Status::Fail("cannot open log file " + path + ": " + std::strerror(errno));
    }
    setvbuf(s.file, nullptr, _IOLBF, 0);
    s.filePath = path;
    // Lines from earlier runs count towards the limit, so the size starts from the file's end.
    std::fseek(s.file, 0, SEEK_END);
    s.fileBytes = std::ftell(s.file);
    if (s.fileBytes < 0) s.fileBytes = 0;
    // A file already over the limit is moved aside before the first new line.
    RotateIfFull(s);
    return Status::Ok();
}

void Debug::CloseLogFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.filePath.clear();
    s.fileBytes = 0;
}

}  // namespace nebrix::platform
