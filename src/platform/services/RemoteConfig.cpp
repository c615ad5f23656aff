/*
 * Holds configuration texts in three layers: built-in defaults, the last fetched values and the
 * active ones that the getters read. FetchAsync fills only the fetched layer, and ActivateAsync
 * copies it to the active one, so a fetch alone changes nothing the game reads. Each fetch has an
 * id in a waiting table, and whichever of answer or timeout reaches Finish first ends it.
 * Callbacks in flight hold the Shared block instead of the service, and check its owner before
 * touching anything.
 */
#include "platform/services/RemoteConfig.h"

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/WorkQueue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

namespace nebrix::platform {

namespace {
RemoteConfig*& Slot() {
    static RemoteConfig* installed = nullptr;
    return installed;
}
}  // namespace

// Shared with answers and timers in flight: they find the service gone instead of a dangling one.
struct RemoteConfig::Shared {
    RemoteConfig* owner = nullptr;                                  // frame thread
    std::map<uint64_t, std::function<void(FetchOutcome)>> waiting;  // frame thread
    // Ids are not reused, so a late answer or timer cannot end a newer fetch.
    uint64_t nextId = 1;
    std::mutex mutex;
    std::condition_variable wake;
    std::set<uint64_t> answered;  // under mutex
    bool stopping = false;        // under mutex
    std::unique_ptr<WorkQueue> timers;
};

RemoteConfig::RemoteConfig(Transport transport, double fetchTimeoutSeconds)
    : transport_(std::move(transport)),
      fetchTimeoutSeconds_(fetchTimeoutSeconds),
      shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
    // The engine is looked up once, here. The timer job takes a copy of post_, so it can post from
    // its own thread without touching the service; the engine has to outlive both.
    Engine* engine = &Engine::Current();
    post_ = [engine](std::function<void()> work) { engine->Post(std::move(work)); };
}

RemoteConfig::~RemoteConfig() {
    if (Slot() == this) Slot() = nullptr;
    // Posted work and transport answers that arrive from now on see null and do nothing.
    shared_->owner = nullptr;
    {
        std::lock_guard lock(shared_->mutex);
        // Set under the mutex, so a timer between its check and its sleep cannot miss the wake-up.
        shared_->stopping = true;
    }
    shared_->wake.notify_all();
    // Comes after the wake-up, so a running timer ends early instead of sleeping out its timeout
    // while the queue is torn down.
    shared_->timers.reset();
}

RemoteConfig* RemoteConfig::Current() {
    return Slot();
}

void RemoteConfig::Install(RemoteConfig* service) {
    Slot() = service;
}

void RemoteConfig::SetDefaultsAsync(
    const std::vector<std::pair<std::string, std::string>>& defaults, std::function<void()> done) {
    // Defaults are readable at once; only the callback waits. Keys set earlier and not named here
    // keep their values.
    for (const auto& [key, value] : defaults) defaults_[key] = value;
    post_([shared = shared_, done = std::move(done)] {
        if (shared->owner && done) done();
    });
}

void RemoteConfig::FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) {
    const uint64_t id = shared_->nextId++;
    shared_->waiting[id] = std::move(done);
    // With a cache age of 3600, a success 600 seconds old is reused. An age of 0 forces a fetch,
    // and so does a failure since the last success, however recent that success was.
    if (cacheAgeSeconds > 0 && info_.lastFetchStatus == LastFetchStatus::Success &&
        info_.hasFetchTime && Clock::Now().SecondsSince(info_.fetchTime) < cacheAgeSeconds) {
        post_([shared = shared_, id] {
            if (shared->owner) shared->owner->Finish(id, FetchOutcome::Completed);
        });
        return;
    }
    if (fetchTimeoutSeconds_ > 0) {
        if (!shared_->timers) shared_->timers = std::make_unique<WorkQueue>(1);
        auto timeout = std::chrono::duration<double>(fetchTimeoutSeconds_);
        // The job holds Shared weakly, because Shared owns the queue that stores the job; a strong
        // pointer would form a cycle.
        shared_->timers->Push([shared = std::weak_ptr<Shared>(shared_), id, timeout, post = post_] {
            auto s = shared.lock();
            if (!s) return;
            std::unique_lock lock(s->mutex);
            // True means the answer came or the service is stopping, false that the time ran out.
            bool ended = s->wake.wait_for(lock, timeout,
                                          [&] { return s->stopping || s->answered.count(id) > 0; });
            if (ended) return;
            // No answer in time: the task gives up; the fetch itself stays pending.
            post([weak = std::weak_ptr<Shared>(s), id] {
                auto live = weak.lock();
                if (live && live->owner) live->owner->Finish(id, FetchOutcome::Canceled);
            });
        });
    }
    transport_([shared = shared_, id](ConfigFetch fetch) {
        // An answer after the timeout is still stored. With a limit of 5 seconds and an answer at
        // 7, the caller hears Canceled at 5, yet the values arrive at 7 and the next ActivateAsync
        // uses them; only Finish finds nothing left to do.
        RemoteConfig* self = shared->owner;
        if (!self) return;
        {
            std::lock_guard lock(shared->mutex);
            shared->answered.insert(id);
        }
        shared->wake.notify_all();
        ConfigInfo& info = self->info_;
        switch (fetch.kind) {
            case ConfigFetch::Kind::Values:
                self->fetched_ = std::move(fetch.values);
                info.lastFetchStatus = LastFetchStatus::Success;
                info.lastFetchFailureReason = FetchFailureReason::None;
                info.fetchTime = Clock::Now();
                info.hasFetchTime = true;
                break;
            case ConfigFetch::Kind::Throttled:
                // Failures leave the fetched values and fetchTime alone, so the last good set can
                // still be activated.
                info.lastFetchStatus = LastFetchStatus::Failure;
                info.lastFetchFailureReason = FetchFailureReason::Throttled;
                // A negative delay counts as 0, so the end time is not set before the current
                // moment.
                info.throttledEndTime =
                    Clock::Now().AddSeconds(std::max(0.0, fetch.retryAfterSeconds));
                break;
            case ConfigFetch::Kind::Error:
                info.lastFetchStatus = LastFetchStatus::Failure;
                info.lastFetchFailureReason = FetchFailureReason::Error;
                break;
        }
        self->Finish(id, fetch.kind == ConfigFetch::Kind::Values ? FetchOutcome::Completed
                                                                 : FetchOutcome::Faulted);
    });
}

void RemoteConfig::Finish(uint64_t fetchId, FetchOutcome outcome) {
    auto it = shared_->waiting.find(fetchId);
    if (it == shared_->waiting.end()) return;  // already ended (a late answer or timer)
    // Taken out and erased before the call, so the callback runs once and may itself start another
    // fetch, which adds to this table.
    auto done = std::move(it->second);
    shared_->waiting.erase(it);
    if (done) done(outcome);
}

void RemoteConfig::ActivateAsync(std::function<void(bool changed)> done) {
    bool changed = false;
    // Until a fetch has brought values there is nothing to activate, and the answer is false.
    if (info_.hasFetchTime) {
        // Compared before the copy, which would make both sides equal. The new values are readable
        // at once; only the callback is posted.
        changed = active_ != fetched_;
        active_ = fetched_;
    }
    post_([shared = shared_, changed, done = std::move(done)] {
        if (shared->owner && done) done(changed);
    });
}

std::string RemoteConfig::GetString(const std::string& key) const {
    // An active text wins even when it is empty; the default is used only if the key is missing.
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return "";
}

std::optional<bool> RemoteConfig::ParseBoolean(const std::string& text) {
    std::string t;
    // The cast matters because tolower is undefined for negative char values, which non-ASCII
    // bytes can be.
    for (char c : text) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true" || t == "1" || t == "yes" || t == "on") return true;
    if (t == "false" || t == "0" || t == "no" || t == "off") return false;
    return std::nullopt;
}

std::optional<int64_t> RemoteConfig::ParseLong(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12abc" stops early and is refused, as are an empty text, a
    // leading space or plus sign, and numbers beyond 64 bits.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

bool RemoteConfig::GetBoolean(const std::string& key) const {
    // An unreadable active text falls through to the default: active "maybe" with default "yes"
    // gives true.
    if (auto it = active_.find(key); it != active_.end())
        if (auto v = ParseBoolean(it->second)) return *v;
    if (auto it = defaults_.find(key); it != defaults_.end())
        if (auto v = ParseBoolean(it->second)) return *v;
    return false;
}

int64_t RemoteConfig::GetLong(const std::string& key) const {
    // Same fallback as GetBoolean: active "30s" with default "30" gives 30, and 0 is left for when
    // neither parses.
    if (auto it = active_.find(key); it != active_.end())
        if (auto v = ParseLong(it->second)) return *v;
    if (auto it = defaults_.find(key); it != defaults_.end())
        if (auto v = ParseLong(it->second)) return *v;
    return 0;
}

}  // namespace nebrix::platform
