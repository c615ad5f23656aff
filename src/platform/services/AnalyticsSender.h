// AnalyticsSender: carries the events waiting in the AnalyticsStore to the game backend
// ("WriteEvents"), oldest first, in batches, while the client is signed in.
//
// Contract:
// - Frame thread only. Update(now) is called every frame with unscaled seconds; a batch goes
//   out when one is due, none is in flight and the backend holds a session.
// - An event is marked sent only once the backend has stored it; the backend drops a batch it
//   already has (each event carries the queue's Source() and its id), so an event that was sent
//   but whose answer was lost is still counted once. Unsent events stay in the store across
//   restarts.
// - A failed batch waits and is tried again (5 s, doubling to 5 minutes). A batch the backend
//   refuses as malformed can never be stored: it is dropped with a warning so the queue moves on.
// - Current() is the installed sender or null.
#pragma once

#include "platform/services/AnalyticsStore.h"

#include <cstdint>
#include <memory>

namespace nebrix::platform {

class AnalyticsSender {
public:
    static constexpr size_t kBatch = 100;
    static constexpr double kGatherSeconds = 1;
    static constexpr double kFirstRetrySeconds = 5;
    static constexpr double kLastRetrySeconds = 300;

    explicit AnalyticsSender(AnalyticsStore& store);
    ~AnalyticsSender();
    AnalyticsSender(const AnalyticsSender&) = delete;
    AnalyticsSender& operator=(const AnalyticsSender&) = delete;

    static AnalyticsSender* Current();
    static void Install(AnalyticsSender* sender);  // not owned; nullptr removes it

    // An event was logged: send it soon (after kGatherSeconds, so a burst goes as one batch).
    void Wake(double now);
    void Update(double now);
    // The next moment Update has work, or a negative value for none.
    double NextDeadline() const;

    struct Figures {
        int64_t sent = 0;
        int batches = 0;
        int failures = 0;
        bool inFlight = false;
        double retryIn = 0;
    };
    Figures figures(double now) const;

private:
    struct Alive {
        AnalyticsSender* self;
    };
    void Answered(int64_t lastId, size_t count, bool ok, int status, const std::string& report,
                  double now);

    AnalyticsStore& store_;
    bool pending_ = true;  // the store may hold unsent events (it does at start, until asked)
    bool inFlight_ = false;
    double due_ = 0;
    double retry_ = 0;
    Figures figures_;
    std::shared_ptr<Alive> alive_;
};

}  // namespace nebrix::platform
