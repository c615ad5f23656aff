// Prefs: the key-value preference store (integers and texts), on SQLite.
//
// Contract:
// - Open first: OpenFile(path) for the data dir's store, OpenInMemory() for tests. Opening again
//   closes the previous store. A file that cannot be opened or is damaged gives a failed Status
//   and leaves the store closed; the caller falls back (typically to OpenInMemory).
// - Each Set is committed on return (its own transaction; WAL journal, synchronous=NORMAL): a
//   killed process keeps every Set that returned.
// - A key holds one kind: SetInt replaces a text and SetString an integer. Reading the other kind,
//   a missing key, or anything while closed gives the default.
// - Set, Delete and DeleteAll report failures in their Status and in the log; they never throw.
// - Frame thread only (calls are serialized by a lock, but ordering across threads is the
//   caller's business).
#pragma once

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace nebrix::platform {

class Prefs {
public:
    static Status OpenFile(const std::string& path);
    static void OpenInMemory();
    static void Close();
    static bool IsOpen();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int def = 0);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static Status SetInt(std::string_view key, int value);
    static Status SetString(std::string_view key, std::string_view value);
    static Status DeleteKey(std::string_view key);
    static Status DeleteAll();
};

}  // namespace nebrix::platform
