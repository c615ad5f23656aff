#pragma once

// EmbeddedGameBackend: the game backend in the game's own process, on an SQLite file in the data
// dir. The same rules as nebrix-server, called directly on a worker thread: no port is opened.

#include "platform/WorkQueue.h"
#include "platform/services/GameBackend.h"

#include <memory>
#include <string>

namespace nebrix {

namespace backend {
class Api;
}

class EmbeddedGameBackend : public platform::GameBackend {
public:
    // Opens (creating or migrating) the store on the worker; a file that cannot be opened makes
    // every call fail, so the sign-in fails once and the game runs on offline.
    explicit EmbeddedGameBackend(std::string databasePath);
    ~EmbeddedGameBackend() override;

    std::string Name() const override { return "embedded"; }

protected:
    void Send(const std::string& op, const std::string& token, nlohmann::json body,
              Deliver deliver) override;

private:
    std::string path_;
    // Made and used on the worker only.
    std::unique_ptr<backend::Api> api_;
    std::string openError_;
    std::unique_ptr<platform::WorkQueue> worker_;
};

}  // namespace nebrix
