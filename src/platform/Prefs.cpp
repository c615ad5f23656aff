/*
 * Answers reads from an in-memory map and passes each change on to a PrefsWriter when a file is
 * open. One static Store, guarded by its mutex, holds the mode, the map and the writer; each open
 * call first closes what was there. A change updates the map, queues the same change with the
 * writer, then turns the writer's health into its answer. The store's mutex is taken before the
 * writer's own, never the other way round.
 */
#include "platform/Prefs.h"

#include <memory>
#include <mutex>

#include "platform/Debug.h"
#include "platform/PrefsWriter.h"

namespace nebrix::platform {
namespace {

enum class Mode { Closed, Memory, Fallback, File };

struct Store {
    std::mutex mutex;
    Mode mode = Mode::Closed;
    PrefsRows values;  // every value, whatever the mode: reads never wait for the disk
    std::string fallbackReason;
    std::unique_ptr<PrefsWriter> writer;
    uint64_t reportedGeneration = 0;
    // The row set last: the game stores the same few keys over and over (the player record at
    // every coin), so a set finds its row again without a walk of the map.
    PrefsRows::iterator lastSet;
    bool lastSetValid = false;

    // Flushes what it can when the process ends without Close.
    ~Store() { writer.reset(); }

    // Returns the row for key, adding an empty one if needed. Map iterators survive inserts and
    // the erasure of other rows, so the remembered one stays usable until its own row goes.
    // Storing "coins" twice in a row searches the map at most once.
    PrefsValue& RowForSet(std::string_view key) {
        if (!lastSetValid || lastSet->first != key) {
            lastSet = values.find(key);
            if (lastSet == values.end())
                lastSet = values.emplace(std::string(key), PrefsValue{}).first;
            lastSetValid = true;
        }
        return lastSet->second;
    }

    // The flag must fall with the rows: a later set would otherwise compare its key against a
    // freed row.
    void ClearValuesLocked() {
        values.clear();
        lastSetValid = false;
    }

    // Resetting the writer comes first, as its destructor still flushes and joins the thread. The
    // counter is bumped because the status may change here with no writer left to report it.
    void CloseLocked() {
        writer.reset();
        mode = Mode::Closed;
        ClearValuesLocked();
        fallbackReason.clear();
        ++SaveGenerationCounter();
    }

    // A writer's health is the whole answer for a file store. Without one, memory and closed
    // stores read as Saved, and only a fallback reads as MemoryOnly.
    SaveStatus StatusLocked() const {
        if (writer) return writer->Health();
        SaveStatus s;
        s.generation = SaveGenerationCounter().load();
        if (mode == Mode::Fallback) {
            s.state = SaveState::MemoryOnly;
            s.reason = fallbackReason;
        }
        return s;
    }
};

Store& S() {
    static Store store;
    return store;
}

Status Closed(const char* what) {
    std::string message = std::string(what) + ": preferences are not open";
    Debug::LogError(message);
    return Status::Fail(message);
}

// The writer runs unseen; the log hears of each change of its health from the calling thread.
void ReportLocked(Store& s) {
    if (!s.writer) return;
    SaveStatus st = s.writer->Health();
    // Each health change is looked at once. The counter starts at 1, so 0 in reportedGeneration
    // means nothing has been seen since opening, and a first look that finds Saved is not worth a
    // log line.
    if (st.generation == s.reportedGeneration) return;
    bool wasReported = s.reportedGeneration != 0;
    s.reportedGeneration = st.generation;
    if (st.state == SaveState::Failing)
        Debug::LogError("preferences: cannot save, retrying: " + st.reason);
    else if (wasReported && st.state == SaveState::Saved)
        Debug::Log("preferences: saved");
}

// The answer of a change: accepted, but not called saved while the file refuses writes.
Status Accepted(Store& s) {
    if (!s.writer) return Status::Ok();
    ReportLocked(s);
    if (s.writer && s.writer->Failing())
        return Status::Fail("not saved yet: " + s.writer->Health().reason);
    return Status::Ok();
}

}  // namespace

Status Prefs::OpenFile(const std::string& path) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.CloseLocked();
    PrefsRows rows;
    // Rows are read into a local map, so a failed open leaves the store closed and empty, as
    // CloseLocked left it.
    auto writer = PrefsWriter::Open(path, rows);
    if (!writer) return Status::Fail(writer.error());
    s.values = std::move(rows);
    s.lastSetValid = false;
    s.writer = std::move(writer).value();
    s.mode = Mode::File;
    s.reportedGeneration = 0;
    return Status::Ok();
}

void Prefs::OpenInMemory() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.CloseLocked();
    s.mode = Mode::Memory;
}

void Prefs::OpenFallback(std::string reason) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.CloseLocked();
    s.mode = Mode::Fallback;
    s.fallbackReason = std::move(reason);
}

void Prefs::Close() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    // This flush is done here, ahead of the one in the writer's destructor, because its result can
    // still be logged.
    if (s.writer) {
        Status flushed = s.writer->Flush(5);
        ReportLocked(s);
        if (!flushed) Debug::LogError("preferences: closed with changes lost: " + flushed.error());
    }
    s.CloseLocked();
}

bool Prefs::IsOpen() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.mode != Mode::Closed;
}

bool Prefs::HasKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

int Prefs::GetInt(std::string_view key, int def) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    return it != s.values.end() && it->second.kind == PrefsValue::Kind::Int ? it->second.intValue
                                                                            : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    return it != s.values.end() && it->second.kind == PrefsValue::Kind::Text ? it->second.text
                                                                             : std::string(def);
}

Status Prefs::SetInt(std::string_view key, int value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.mode == Mode::Closed) return Closed("SetInt");
    PrefsValue& row = s.RowForSet(key);
    row.kind = PrefsValue::Kind::Int;
    row.intValue = value;
    row.text.clear();
    if (s.writer) s.writer->Put(key, row);
    return Accepted(s);
}

Status Prefs::SetString(std::string_view key, std::string_view value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.mode == Mode::Closed) return Closed("SetString");
    PrefsValue& row = s.RowForSet(key);
    row.kind = PrefsValue::Kind::Text;
    row.intValue = 0;
    row.text.assign(value);
    if (s.writer) s.writer->Put(key, row);
    return Accepted(s);
}

Status Prefs::DeleteKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.mode == Mode::Closed) return Closed("DeleteKey");
    if (auto it = s.values.find(key); it != s.values.end()) {
        // The remembered iterator is dropped before its row is erased; using it afterwards would
        // be invalid.
        if (s.lastSetValid && it == s.lastSet) s.lastSetValid = false;
        s.values.erase(it);
    }
    if (s.writer) s.writer->Erase(key);
    return Accepted(s);
}

Status Prefs::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.mode == Mode::Closed) return Closed("DeleteAll");
    s.ClearValuesLocked();
    if (s.writer) s.writer->EraseAll();
    return Accepted(s);
}

Status Prefs::Flush(double timeoutSeconds) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.mode == Mode::Closed) return Closed("Flush");
    // A fallback can never confirm a save, while a plain memory store, handled below, has nothing
    // to save and succeeds.
    if (s.mode == Mode::Fallback) return Status::Fail("not saved: " + s.fallbackReason);
    if (!s.writer) return Status::Ok();
    Status st = s.writer->Flush(timeoutSeconds);
    ReportLocked(s);
    return st;
}

SaveStatus Prefs::GetSaveStatus() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    // Polling the status also gets a background failure into the log when no change is being made.
    ReportLocked(s);
    return s.StatusLocked();
}

// Reads the atomic alone, without the store's lock, so it does not wait while a Flush holds that
// lock.
uint64_t Prefs::SaveGeneration() {
    return SaveGenerationCounter().load();
}

void Prefs::InjectWriteFailure(std::optional<std::string> error) {
    PrefsWriter::InjectFailure(std::move(error));
}

}  // namespace nebrix::platform
