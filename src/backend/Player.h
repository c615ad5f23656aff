#pragma once

#include <string>

namespace nebrix::backend {

// The signed-in caller, as its session token names it.
struct Player {
    std::string id;
};

}  // namespace nebrix::backend
