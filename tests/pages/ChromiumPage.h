#pragma once

// Loads a page in Debian's headless Chromium, for tests of the pages our servers serve: the DOM
// after the page's load, and a screenshot to look at. Loopback only: every other host resolves
// to nothing, and the browser runs on a throwaway profile with its background traffic off.
//
//   if (auto why = ChromiumMissing()) GTEST_SKIP() << *why;
//   PageRun run = LoadPage(url, {.screenshot = dir + "/page.png"});
//   ASSERT_TRUE(run.ok) << run.error;   // run.dom holds the serialised DOM

#include <optional>
#include <string>

namespace nebrix::testing {

struct PageOptions {
    int width = 1280;
    int height = 900;
    std::string screenshot;   // a PNG path; empty: no screenshot
    int timeoutSeconds = 45;  // per browser run; the process group is killed past it
};

struct PageRun {
    bool ok = false;
    std::string dom;
    std::string error;
};

// Why no page test can run here (no chromium on PATH or at /usr/bin/chromium), or none.
std::optional<std::string> ChromiumMissing();

PageRun LoadPage(const std::string& url, const PageOptions& options = {});

}  // namespace nebrix::testing
