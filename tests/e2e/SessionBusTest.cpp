/*
 * Checks when NoSessionBusAutolaunch changes the D-Bus address in the process environment. One
 * test walks through three situations in turn: an address already set, a runtime directory with a
 * bus socket in it, and no bus to find. The fixture supplies the directory and the socket, and
 * restores both variables afterwards because the environment is shared by the whole process.
 */
#include "platform/sdl/Window.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace nebrix::testing {
namespace {

namespace fs = std::filesystem;

// Keeps an unset variable (nullopt) apart from one set to an empty string, so that Put can restore
// either exactly.
std::optional<std::string> Get(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void Put(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// Keeps the two variables as they were around each case.
class SessionBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        runtime_ = fs::temp_directory_path() / ("nebrix-bus-" + std::to_string(getpid()));
        fs::create_directories(runtime_);
    }
    void TearDown() override {
        Put("DBUS_SESSION_BUS_ADDRESS", address_);
        Put("XDG_RUNTIME_DIR", xdg_);
        if (socket_ >= 0) close(socket_);
        fs::remove_all(runtime_);
    }
    void ListenOnBusSocket() {
        // bind alone creates the socket file at the path; nothing listens on it or accepts
        // connections.
        socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un at{};
        at.sun_family = AF_UNIX;
        std::string path = (runtime_ / "bus").string();
        // Copies at most one byte less than the field holds, and the zeroed struct supplies the
        // terminator. A longer path would be cut and the socket would land elsewhere.
        std::strncpy(at.sun_path, path.c_str(), sizeof at.sun_path - 1);
        ASSERT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    }
    fs::path runtime_;
    int socket_ = -1;

private:
    // These initialisers run when the fixture is constructed, before the test body changes
    // anything, so they hold the original values.
    std::optional<std::string> address_ = Get("DBUS_SESSION_BUS_ADDRESS"),
                               xdg_ = Get("XDG_RUNTIME_DIR");
};

TEST_F(SessionBusTest, OnlyAProcessWithNoBusToFindIsToldThereIsNone) {
    // A bus named in the environment stays the one used.
    Put("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
    platform::sdl::NoSessionBusAutolaunch();
    EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus");

    // The user's runtime bus socket is found by libdbus itself.
    Put("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    Put("XDG_RUNTIME_DIR", runtime_.string());
    ListenOnBusSocket();
    platform::sdl::NoSessionBusAutolaunch();
    EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), std::nullopt);

    // Nothing to find: no bus is started for us.
    fs::remove(runtime_ / "bus");
    // Covers both a runtime directory without a socket and no runtime directory variable at all.
    // The address is cleared each round, or the first round's result would count as already set.
    for (const std::optional<std::string>& runtime :
         {std::optional<std::string>(runtime_.string()), std::optional<std::string>()}) {
        Put("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        Put("XDG_RUNTIME_DIR", runtime);
        platform::sdl::NoSessionBusAutolaunch();
        EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/dev/null");
    }
}

}  // namespace
}  // namespace nebrix::testing
