// DataDirLock: one running game per data dir. Two games on one dir would each save their own
// record over the other's.
//
// Contract:
// - Acquire(dir) takes an advisory lock (flock) on "<dir>/nebrix.lock" without waiting and holds
//   it for the process's life (Release gives it back early, for tests). The file is never
//   removed: a stale one from a crash holds no lock.
// - It fails, naming the dir, when another process holds it (AlreadyRunning), or when the lock
//   file cannot be made (Failed: a read-only dir; such a run cannot save over anyone anyway).
// - Acquiring a dir this process already holds succeeds.
#pragma once

#include <string>

namespace nebrix::platform {

class DataDirLock {
public:
    enum class Outcome { Held, AlreadyRunning, Failed };
    struct Answer {
        Outcome outcome = Outcome::Failed;
        std::string message;  // empty when held
    };
    static Answer Acquire(const std::string& dir);
    static void Release();
};

}  // namespace nebrix::platform
