// `nebrix remind`: delivers the reminders that are due from the schedule the game left in the
// data dir, through the desktop's notification service. A systemd user timer runs it (see
// packaging/); it never touches the player's record.

#include "app/Commands.h"

#include "content/ContactSheet.h"
#include "content/SpriteArt.h"

#include "dynlib/LazyLibrary.h"

#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/ScheduleFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace nebrix {

namespace {

namespace fs = std::filesystem;
using platform::LocalNotifications;

constexpr const char* kAppName = "Solitaire Nebrix";

// Only the game's own drawn icons become files: a name in the schedule never picks a path.
bool IsIconName(const std::string& name) {
    if (name.empty() || name.size() > 40) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return content::HasSprite(name);
}

// The icon drawn as a PNG under <data dir>/icons, made afresh each time so it always matches
// this build; written beside and renamed over, so the desktop never reads half a picture.
std::string IconFile(const fs::path& dir, const std::string& name) {
    if (!IsIconName(name)) return {};
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path file = dir / (name + ".png");
    const fs::path tmp = dir / (name + ".png.tmp");
    if (!content::WritePng(content::DrawSprite(name), tmp.string())) return {};
    fs::rename(tmp, file, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return {};
    }
    return fs::absolute(file, ec).string();
}

}  // namespace

int RunRemind(const AppOptions& options, bool listOnly) {
    if (options.now) {
        auto now = platform::DateTime::ParseIso(*options.now);
        if (!now) {
            std::fprintf(stderr,
                         "nebrix remind: --now: expected a local time like "
                         "2026-12-23T10:00:00\n");
            return 2;
        }
        platform::Clock::SetFixed(*now);
    }
    auto dataDir = platform::App::ResolveDataDir(options.dataDir);
    if (!dataDir) {
        std::fprintf(stderr, "nebrix remind: data dir: %s\n", dataDir.error().c_str());
        return 1;
    }
    const fs::path dir = dataDir.value();
    const platform::ScheduleFile file((dir / "notifications.json").string());
    auto doc = file.Read();
    if (!doc) {
        std::fprintf(stderr, "nebrix remind: %s\n", doc.error().c_str());
        return 1;
    }
    const auto& all = doc.value().notifications;
    const platform::DateTime now = platform::Clock::Now();
    if (listOnly) {
        for (const auto& s : all)
            std::printf("%s  %-8s  %s%s\n", s.notification.fireTime.ToIso().c_str(),
                        s.channelId.c_str(), s.notification.text.c_str(),
                        s.notification.fireTime <= now ? "  (due)" : "");
        if (all.empty()) std::printf("nothing scheduled\n");
        return 0;
    }

    std::vector<LocalNotifications::Scheduled> due;
    for (const auto& s : all)
        if (s.notification.fireTime <= now) due.push_back(s);
    if (due.empty()) {
        std::printf("nebrix remind: nothing due (%zu waiting)\n", all.size());
        return 0;
    }
    // After a long time away several are due at once; one invitation says it, the newest.
    const auto newest = *std::max_element(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a.notification.fireTime < b.notification.fireTime;
    });
    platform::DesktopNotifier::Message m;
    m.title = newest.notification.title;
    m.text = newest.notification.text;
    m.channelId = newest.channelId;
    m.importance = LocalNotifications::Importance::High;
    for (const auto& c : doc.value().channels)
        if (c.id == newest.channelId) m.importance = c.importance;
    // Without the drawing library the reminder still goes, without its pictures.
    if (dynlib::MissingLibraries({dynlib::kCairo}).empty()) {
        m.smallIconPath = IconFile(dir / "icons", newest.notification.smallIcon);
        m.largeIconPath = IconFile(dir / "icons", newest.notification.largeIcon);
    }
    platform::Status shown = platform::DesktopNotifier::Show(kAppName, m);
    platform::DesktopNotifier::Close();
    if (!shown) {
        std::fprintf(stderr, "nebrix remind: %s; the reminder stays for the next run\n",
                     shown.error().c_str());
        return 1;
    }

    // Only what was delivered (or stood behind it) goes: the game may have changed the schedule
    // meanwhile, and whatever it wrote since stays.
    std::set<int> gone;
    for (const auto& s : due) gone.insert(s.id);
    platform::Status removed = file.Update([&](platform::ScheduleFile::Doc& d) {
        std::erase_if(d.notifications, [&](const auto& s) {
            return gone.count(s.id) && std::find(due.begin(), due.end(), s) != due.end();
        });
    });
    std::printf("nebrix remind: delivered \"%s\" (%s)", m.text.c_str(), m.channelId.c_str());
    if (due.size() > 1) std::printf("; %zu older ones it stands for are dropped", due.size() - 1);
    std::printf("\n");
    if (!removed) {
        std::fprintf(stderr, "nebrix remind: %s; it may be delivered again\n",
                     removed.error().c_str());
        return 1;
    }
    return 0;
}

}  // namespace nebrix
