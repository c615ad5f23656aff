// OffGameBackend: a device with no network. Every call fails with "Unreachable", so the sign-in
// fails once and the game runs on signed out.
#pragma once

#include "platform/services/GameBackend.h"

namespace nebrix::platform {

class OffGameBackend : public GameBackend {
public:
    std::string Name() const override { return "off"; }

protected:
    void Send(const std::string& op, const std::string& token, nlohmann::json body,
              Deliver deliver) override;
};

}  // namespace nebrix::platform
