/*
 * Checks when the game hands local notifications to the platform service and when it takes them
 * back. Focus changes are sent in through AppEvents, and a recording service keeps the requests:
 * losing focus queues six notifications, while gaining it or launching cancels them. The current
 * service and the event listeners are shared by the whole process, so the fixture sets them up
 * before any game object is built and clears them afterwards.
 */
#include "rewards/NotificationController.h"
#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "support/TestWorld.h"

#include "platform/AppEvents.h"
#include "platform/Clock.h"
#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace nebrix {
namespace {

using platform::AppEvents;
using platform::LocalNotifications;

// Keeps what the game asks of the service, as the service would.
class RecordingNotifications : public LocalNotifications {
public:
    // Registering an id again replaces its channel, so channels holds one entry per id while
    // registrations counts the calls. Six calls that use notice_4 three times thus leave four
    // channels.
    void RegisterNotificationChannel(const Channel& c) override {
        std::erase_if(channels, [&](const Channel& k) { return k.id == c.id; });
        channels.push_back(c);
        ++registrations;
    }
    // Ids count up from 1 and do not start over after a cancel.
    int SendNotification(const Notification& n, const std::string& channelId) override {
        pending.push_back({next, channelId, n});
        return next++;
    }
    void CancelAllNotifications() override {
        pending.clear();
        ++cancels;
    }
    std::vector<Scheduled> Pending() const override { return pending; }
    std::vector<Channel> Channels() const override { return channels; }

    std::vector<Scheduled> pending;
    std::vector<Channel> channels;
    int next = 1, registrations = 0, cancels = 0;
};

class Notifications : public testing::TestWorld {
protected:
    // The reset comes first, so that listeners left by an earlier test hear nothing from this one.
    Notifications() {
        AppEvents::Reset();
        LocalNotifications::SetCurrent(&service_);
    }
    // service_ is destroyed right after this body, so the shared pointer to it has to be taken
    // back here.
    ~Notifications() override {
        LocalNotifications::SetCurrent(nullptr);
        AppEvents::Reset();
    }
    void Start() {
        BuildPersistentServices();
        Frame();
    }
    RecordingNotifications service_;
};

TEST_F(Notifications, LosingFocusSchedulesTheSixInvitationsAtTheirDays) {
    Start();
    // The simulated clock stands still unless a test moves it, so fire times can be compared for
    // equality.
    const platform::DateTime now = platform::Clock::Now();
    AppEvents::NotifyFocus(false);
    ASSERT_EQ(service_.pending.size(), 6u);
    const int days[] = {1, 3, 7, 14, 21, 28};
    // The first three have a channel each and the last three share one. Entry 3, for example,
    // fires after 14 * 86400 = 1209600 s on notice_4.
    const char* channels[] = {"notice_1", "notice_2", "notice_3",
                              "notice_4", "notice_4", "notice_4"};
    const auto& texts = NotificationController::listEventDescription;
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto& s = service_.pending[i];
        EXPECT_EQ(s.channelId, channels[i]);
        EXPECT_EQ(s.notification.fireTime, now.AddSeconds(days[i] * 86400.0));
        EXPECT_EQ(s.notification.title, "Solitaire Nebrix");
        // The text is drawn at random, so the test can ask only that it comes from the list.
        EXPECT_NE(std::find(texts.begin(), texts.end(), s.notification.text), texts.end());
        EXPECT_EQ(s.notification.smallIcon, "icon_1");
        EXPECT_EQ(s.notification.largeIcon, "icon_2");
    }
    // Each notification registers its channel first; four channels in all.
    EXPECT_EQ(service_.registrations, 6);
    ASSERT_EQ(service_.channels.size(), 4u);
    for (const auto& c : service_.channels) {
        EXPECT_EQ(c.name, "Default Channel");
        EXPECT_EQ(c.description, "Generic notifications");
        EXPECT_EQ(c.importance, LocalNotifications::Importance::High);
    }
}

TEST_F(Notifications, GainingFocusCancelsEveryOneAndEachAbsenceSchedulesAFreshSeries) {
    Start();
    AppEvents::NotifyFocus(false);
    AppEvents::NotifyFocus(true);
    EXPECT_TRUE(service_.pending.empty());
    AppEvents::NotifyFocus(false);
    AppEvents::NotifyFocus(false);  // a repeated report is no new absence
    // Six and not twelve: the second loss of focus, with no gain in between, is dropped.
    EXPECT_EQ(service_.pending.size(), 6u);
    // The picks are independent draws: over a few absences more than one text turns up.
    std::set<std::string> seen;
    // Each turn cancels the series and draws six new texts, 24 draws in all, so seeing a single
    // text throughout is very unlikely.
    for (int i = 0; i < 4; ++i) {
        AppEvents::NotifyFocus(true);
        AppEvents::NotifyFocus(false);
        for (const auto& s : service_.pending) seen.insert(s.notification.text);
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(Notifications, ALaunchCancelsASeriesLeftFromTheLastAbsence) {
    // Queued before Start, so the cancel has to come from the launch itself, with no focus event
    // to cause it.
    service_.SendNotification({"Solitaire Nebrix", "You have bonus rewards!", "icon_1", "icon_2",
                               platform::Clock::Now().AddSeconds(3600)},
                              "notice_1");
    Start();
    EXPECT_TRUE(service_.pending.empty());
    // A second copy a scene brings along neither cancels again nor listens twice.
    const int cancels = service_.cancels;
    BuildPersistentServices();
    Frame();
    EXPECT_EQ(service_.cancels, cancels);
    AppEvents::NotifyFocus(false);
    // A second listener would have queued twelve.
    EXPECT_EQ(service_.pending.size(), 6u);
}

TEST_F(Notifications, WithoutAServiceNothingHappens) {
    // Replaces the service set by the constructor, so the controller meets a null service both at
    // launch and on focus changes. service_ lives on to show that nothing reached it.
    LocalNotifications::SetCurrent(nullptr);
    Start();
    AppEvents::NotifyFocus(false);
    AppEvents::NotifyFocus(true);
    EXPECT_TRUE(service_.pending.empty());
}

}  // namespace
}  // namespace nebrix
