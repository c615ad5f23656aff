// Prefs: the key-value preference store (integers and texts), on SQLite.
//
// Contract:
// - Open first: OpenFile(path) for the data dir's store, OpenInMemory() for tests. Opening again
//   closes the previous store. A file that cannot be opened or is damaged gives a failed Status,
//   is never written to, and leaves the store closed; the caller falls back to OpenFallback
//   (memory, with the reason the player is told) or OpenInMemory.
// - Reads never touch the disk: the file's rows are read once at open and kept in memory.
// - Set, Delete and DeleteAll change the values at once and hand the write to one background
//   writer, so no call waits for the disk or for another program's lock. The newest value of a
//   key wins: a key changed ten times while the disk is slow is written once. The writer commits
//   what is pending in one transaction (WAL journal), so a killed process keeps every earlier
//   commit and loses at most what was not yet written; a failed commit leaves the last good one.
// - A failed write is kept pending and retried with growing pauses; while it fails, GetSaveStatus
//   says Failing with the reason, and Set/Delete answer a failed Status ("not saved") even though
//   the value is held in memory. Only Flush confirms that everything reached the file.
// - Flush waits (at most `timeoutSeconds`) until nothing is pending. Close flushes (bounded), stops
//   the writer and closes; a process that ends without Close is flushed the same way at exit.
// - A key holds one kind: SetInt replaces a text and SetString an integer. Reading the other kind,
//   a missing key, or anything while closed gives the default.
// - Calls never throw. They may come from any thread, but ordering across threads is the
//   caller's business; the game calls from the frame thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace nebrix::platform {

enum class SaveState {
    Saved,       // everything set has reached the file (or the store is a test's memory store)
    Pending,     // changes are on their way to the file
    Failing,     // the last write failed; it is retried in the background
    MemoryOnly,  // the file could not be opened: nothing of this run is saved
};

struct SaveStatus {
    SaveState state = SaveState::Saved;
    std::string reason;       // why Failing or MemoryOnly, for the player's notice and the log
    uint64_t generation = 0;  // changes whenever state or reason does
    bool recovered = false;   // Saved or Pending after this store's writes had failed
};

class Prefs {
public:
    static Status OpenFile(const std::string& path);
    static void OpenInMemory();
    // Memory only, after OpenFile failed: the store says MemoryOnly with this reason.
    static void OpenFallback(std::string reason);
    static void Close();
    static bool IsOpen();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int def = 0);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static Status SetInt(std::string_view key, int value);
    static Status SetString(std::string_view key, std::string_view value);
    static Status DeleteKey(std::string_view key);
    static Status DeleteAll();

    static Status Flush(double timeoutSeconds = 5);
    static SaveStatus GetSaveStatus();
    // Cheap enough for every frame: the generation of GetSaveStatus.
    static uint64_t SaveGeneration();

    // Tests: every write of the file store fails with this error until it is reset (a full
    // disk, an I/O error).
    static void InjectWriteFailure(std::optional<std::string> error);
};

}  // namespace nebrix::platform
