/*
 * Fetches text and pictures through Web from a loopback HTTP server and from local files, and
 * checks what is delivered, what is refused and that a picture is stored once. The fetch runs on a
 * worker while the answer is handed over during a frame, so the Fetch helper alternates real
 * pauses with Frame calls until the callback has run. Picture answers pass through the decoder set
 * in the fixture and are then looked up in Pictures by sprite name. The decoder is also tested
 * alone on damaged headers.
 */
#include "platform/Web.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

#include "content/PictureDecoder.h"
#include "platform/Pictures.h"

#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace nebrix {
namespace {

using platform::Web;
using platform::WebOptions;
using platform::WebResponse;

// A w x h PNG made with cairo: one opaque colour.
std::string Png(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.2, 0.6, 1.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string out;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int n) {
            // Cairo hands over the encoded file in pieces, so they are appended to the string
            // passed as closure.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), n);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(s);
    return out;
}

class WebTest : public testing::TestWorld {
protected:
    WebTest() {
        platform::Pictures::SetDecoder(content::DecodePicture);
        // The static Web calls carry no object, so the instance they work with is installed before
        // a test fetches.
        Web::Install(&web_);
        server_.server.Get("/face.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(Png(32, 24), "image/png");
        });
        server_.server.Get("/text", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("hello", "text/plain");
        });
        server_.server.Get("/big", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        server_.server.Get("/to-file", [](const httplib::Request&, httplib::Response& r) {
            // The redirect leads from HTTP to a local file, which must fail even though file
            // addresses are allowed when asked for directly.
            r.set_redirect("file:///etc/hostname");
        });
        server_.server.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            r.set_content("late", "text/plain");
        });
        // Started after the routes are in place, so no request can arrive before its handler
        // exists.
        server_.Start();
    }

    // Runs frames (with real pauses, the fetch runs on a worker) until the answer is in.
    std::optional<WebResponse> Fetch(const std::string& url, bool picture, WebOptions options) {
        std::optional<WebResponse> got;
        auto done = [&got](const WebResponse& r) { got = r; };
        if (picture)
            Web::GetPicture(url, done, options);
        else
            Web::Get(url, done, options);
        EXPECT_FALSE(got) << "answers never come inside the call";
        // 500 rounds of at least 5 ms give 2.5 s or more, well above the 0.8 s that the slowest
        // route takes.
        for (int i = 0; i < 500 && !got; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame();
        }
        return got;
    }

    platform::Web web_;
    testing::LoopbackServer server_;
};

TEST_F(WebTest, FetchesWhatMayBeFetchedAndRefusesTheRest) {
    std::string file = (std::filesystem::temp_directory_path() / "nebrix-web-test.txt").string();
    std::ofstream(file) << "local";
    WebOptions small;
    // The /big route sends 65536 bytes, 64 times this limit.
    small.maxBytes = 1024;
    WebOptions noFile;
    noFile.allowFile = false;
    WebOptions quick;
    // 0.3 s runs out before the /slow route answers after 0.8 s.
    quick.timeoutSeconds = 0.3;
    struct Case {
        std::string url;
        WebOptions options;
        bool ok;
        std::string body;
    } cases[] = {
        {server_.Url("/text"), {}, true, "hello"}, {"file://" + file, {}, true, "local"},
        {"file://" + file, noFile, false, ""},     {server_.Url("/missing"), {}, false, ""},
        {server_.Url("/big"), small, false, ""},   {server_.Url("/to-file"), {}, false, ""},
        {server_.Url("/slow"), quick, false, ""},  {"ftp://127.0.0.1/x", {}, false, ""},
        {"javascript:alert(1)", {}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto got = Fetch(c.url, false, c.options);
        // A refused address must still be answered through the callback; a caller is never left
        // waiting.
        ASSERT_TRUE(got);
        EXPECT_EQ(got->ok, c.ok) << got->error;
        // Failing cases expect an empty body, so what arrived before the size limit or the timeout
        // is not passed on.
        EXPECT_EQ(got->body, c.body);
        if (!c.ok) {
            EXPECT_FALSE(got->error.empty());
        }
    }
    std::filesystem::remove(file);
}

TEST_F(WebTest, APictureBecomesASpriteOnceAndWhatIsNoPictureFails) {
    auto first = Fetch(server_.Url("/face.png"), true, {});
    ASSERT_TRUE(first && first->ok) << (first ? first->error : "");
    auto pixels = platform::Pictures::Find(first->sprite);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 32);
    EXPECT_EQ(pixels->height, 24);
    // The top byte of an argb value is alpha, and the picture was painted opaque.
    EXPECT_EQ(pixels->argb[0] >> 24, 0xFFu);
    size_t count = platform::Pictures::Count();
    auto again = Fetch(server_.Url("/face.png"), true, {});
    ASSERT_TRUE(again && again->ok);
    // The same address gives the same sprite name and the count stays put, so a repeated fetch
    // adds no second copy.
    EXPECT_EQ(again->sprite, first->sprite);
    EXPECT_EQ(platform::Pictures::Count(), count);

    // The plain fetch of this address succeeds, so the failure here comes from the bytes not being
    // a picture.
    auto text = Fetch(server_.Url("/text"), true, {});
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->ok);
    EXPECT_TRUE(text->sprite.empty());
}

TEST(PictureDecoder, RefusesAHeaderThatClaimsAHugePictureBeforeUnpackingIt) {
    std::string png = Png(4, 4);
    platform::Picture out;
    // The untouched bytes must decode first, or the refusals below would prove nothing.
    EXPECT_TRUE(content::DecodePicture(png, out));
    // IHDR width at bytes 16..19, big-endian.
    png[16] = 0x00, png[17] = 0x01, png[18] = 0x00, png[19] = 0x00;
    // The four bytes now read 0x00010000, a claimed width of 65536 in a file holding a 4 x 4
    // picture.
    EXPECT_FALSE(content::DecodePicture(png, out));
    // Signature, chunk length, type and data take 29 bytes, so 30 bytes include the full size
    // fields but end inside the header's checksum.
    EXPECT_FALSE(content::DecodePicture(png.substr(0, 30), out));
    EXPECT_FALSE(content::DecodePicture("GIF89a", out));
}

}  // namespace
}  // namespace nebrix
