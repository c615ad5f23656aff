/*
 * Moves events from the store to the backend, one batch in flight at a time. Wake sets pending_
 * and a due time, Update reads a batch and sends it, and Answered settles the batch and picks the
 * next due time. pending_ is cleared when the store returns an empty batch, so a long queue drains
 * batch after batch without another Wake.
 */
#include "platform/services/AnalyticsSender.h"

#include "platform/Debug.h"
#include "platform/Time.h"
#include "platform/services/GameBackend.h"

#include <algorithm>

namespace nebrix::platform {

namespace {
AnalyticsSender*& Slot() {
    static AnalyticsSender* installed = nullptr;
    return installed;
}
}  // namespace

AnalyticsSender::AnalyticsSender(AnalyticsStore& store)
    : store_(store), alive_(std::make_shared<Alive>(Alive{this})) {}

AnalyticsSender::~AnalyticsSender() {
    // The backend's callback shares alive_, so an answer arriving after destruction finds null
    // here and returns.
    alive_->self = nullptr;
    if (Slot() == this) Slot() = nullptr;
}

AnalyticsSender* AnalyticsSender::Current() {
    return Slot();
}

void AnalyticsSender::Install(AnalyticsSender* sender) {
    Slot() = sender;
}

void AnalyticsSender::Wake(double now) {
    // The first event of a burst fixes the time: with due_ already past, events at 10.0 and 10.6
    // both wait until 11.0.
    if (!pending_) due_ = std::max(due_, now + kGatherSeconds);
    pending_ = true;
}

double AnalyticsSender::NextDeadline() const {
    if (!pending_ || inFlight_) return -1;
    GameBackend* backend = GameBackend::Current();
    if (!backend || !backend->IsClientLoggedIn()) return -1;
    return due_;
}

void AnalyticsSender::Update(double now) {
    if (!pending_ || inFlight_ || now + Time::kEpsilon < due_) return;
    GameBackend* backend = GameBackend::Current();
    if (!backend || !backend->IsClientLoggedIn()) return;
    std::vector<AnalyticsStore::Event> batch = store_.Pending(kBatch);
    if (batch.empty()) {
        pending_ = false;
        return;
    }
    nlohmann::json events = nlohmann::json::array();
    for (const auto& e : batch)
        events.push_back({{"id", e.id}, {"name", e.name}, {"localTime", e.localTime}});
    inFlight_ = true;
    // Pending returns ids in ascending order, so the last one covers the whole batch in MarkSent.
    const int64_t lastId = batch.back().id;
    const size_t count = batch.size();
    backend->Call("WriteEvents", {{"source", store_.Source()}, {"events", std::move(events)}},
                  [alive = alive_, lastId, count](const BackendAnswer& a) {
                      if (!alive->self) return;
                      alive->self->Answered(lastId, count, a.ok, a.error.httpStatus,
                                            a.error.GenerateErrorReport(), Time::unscaledTime);
                  });
}

void AnalyticsSender::Answered(int64_t lastId, size_t count, bool ok, int status,
                               const std::string& report, double now) {
    inFlight_ = false;
    // 400 and 413 mean these events can never be stored; anything else may pass later.
    const bool refused = !ok && (status == 400 || status == 413);
    // A refused batch is marked sent too; otherwise Pending would return it again first and later
    // events would wait behind it.
    if (ok || refused) {
        if (refused)
            Debug::LogWarning("analytics: the backend refused " + std::to_string(count) +
                              " events, dropped: " + report);
        if (Status marked = store_.MarkSent(lastId); !marked)
            Debug::LogWarning("analytics: " + marked.error());
        if (ok) {
            figures_.sent += static_cast<int64_t>(count);
            ++figures_.batches;
        }
        retry_ = 0;
        due_ = now;  // the next batch, if any, at once
        return;
    }
    ++figures_.failures;
    // Waits run 5, 10, 20, 40, 80, 160, then 300, where doubling would give 320.
    retry_ = retry_ == 0 ? kFirstRetrySeconds : std::min(kLastRetrySeconds, retry_ * 2);
    due_ = now + retry_;
}

AnalyticsSender::Figures AnalyticsSender::figures(double now) const {
    Figures f = figures_;
    f.inFlight = inFlight_;
    f.retryIn = retry_ > 0 ? std::max(0.0, due_ - now) : 0;
    return f;
}

}  // namespace nebrix::platform
