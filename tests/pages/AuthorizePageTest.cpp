// The sign-in provider's page in a real browser, served by a real nebrix-server: what a player
// sees (the app, the permissions, the name field, the pictures, Allow and Cancel) and a
// screenshot to look at.

#include "backend/OAuthProvider.h"
#include "codec/Sha256.h"
#include "codec/UrlEncode.h"
#include "pages/ChromiumPage.h"
#include "pages/PageServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace nebrix::testing {
namespace {

namespace fs = std::filesystem;

std::string AuthorizeUrl(const PageServer& server, const std::string& redirect) {
    using backend::OAuthProvider;
    return server.Url("/oauth/authorize?response_type=code&client_id=nebrix-desktop&redirect_uri=" +
                      codec::UrlEncode(redirect) +
                      "&scope=public_profile,email&state=page-test&code_challenge=" +
                      codec::S256(std::string(43, 'v')) + "&code_challenge_method=S256");
}

// Where the screenshots stay for a person to open.
fs::path ShotDir() {
    fs::path dir = fs::temp_directory_path() / "nebrix-pages";
    fs::create_directories(dir);
    return dir;
}

TEST(AuthorizePageTest, TheBrowserShowsTheConsentFormInTheGamesLook) {
    if (auto why = ChromiumMissing()) GTEST_SKIP() << *why;
    PageServer server;
    ASSERT_NE(server.port(), 0) << server.Log();
    fs::path shot = ShotDir() / "authorize.png";
    fs::remove(shot);
    PageRun run = LoadPage(AuthorizeUrl(server, "http://127.0.0.1:5555/callback"),
                           {.width = 1280, .height = 960, .screenshot = shot.string()});
    ASSERT_TRUE(run.ok) << run.error;
    for (const char* text :
         {"Solitaire Nebrix", "Nebrix Social", "public_profile", "email", "Your name",
          "Your picture", ">Allow<", ">Cancel<", "/oauth/avatars/0.png", "/oauth/avatars/5.png"})
        EXPECT_NE(run.dom.find(text), std::string::npos) << text;
    EXPECT_EQ(run.dom.find("This sign-in cannot go on"), std::string::npos);
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 20000u) << "a near-empty screenshot";
    // The pictures the page offers loaded from the server.
    EXPECT_NE(server.Log().find("path=/oauth/avatars/5.png status=200"), std::string::npos)
        << server.Log();
}

TEST(AuthorizePageTest, AnAddressOffThisComputerGetsAnErrorPageAndNoForm) {
    if (auto why = ChromiumMissing()) GTEST_SKIP() << *why;
    PageServer server;
    ASSERT_NE(server.port(), 0) << server.Log();
    fs::path shot = ShotDir() / "authorize-refused.png";
    PageRun run = LoadPage(AuthorizeUrl(server, "http://evil.example/callback"),
                           {.width = 1000, .height = 600, .screenshot = shot.string()});
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_NE(run.dom.find("This sign-in cannot go on"), std::string::npos);
    EXPECT_EQ(run.dom.find("<form"), std::string::npos);
}

}  // namespace
}  // namespace nebrix::testing
