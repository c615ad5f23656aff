/*
 * Builds a timeline of tweens and callbacks, each with a start time, and plays it by handing every
 * child its own local time. The adding methods keep `end_` and `duration_` in step, with Append
 * placing at the current end. In playback Apply visits the entries from `firstOpen_` on, and
 * NextEntryIn tells how long nothing is due to finish or fire.
 */
#include "platform/TweenStep.h"

#include <algorithm>

namespace nebrix::platform {

Sequence* Sequence::Append(TweenPtr t) {
    return Insert(end_, std::move(t));
}

Sequence* Sequence::Insert(float at, TweenPtr t) {
    if (!t) return this;
    t->nested_ = true;
    t->off_ = true;
    t->state_ |= kOff;
    // The end only moves outward: with the end at 2, a tween of length 1 inserted at 0.5 leaves it
    // at 2, while one at 1.5 moves it to 2.5.
    end_ = std::max(end_, at + t->FullDuration());
    duration_ = end_;
    Retime();
    Reserve();
    entries_.push_back({at, std::move(t), nullptr});
    return this;
}

Sequence* Sequence::AppendInterval(float seconds) {
    end_ += seconds;
    duration_ = end_;
    Retime();
    return this;
}

Sequence* Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(end_, std::move(fn));
}

Sequence* Sequence::InsertCallback(float at, std::function<void()> fn) {
    end_ = std::max(end_, at);
    duration_ = end_;
    Retime();
    Reserve();
    entries_.push_back({at, nullptr, std::move(fn)});
    return this;
}

void Sequence::Reserve() {
    // Room for the usual few at once, instead of growing one by one.
    if (entries_.capacity() == 0) entries_.reserve(4);
}

// Only the finished run at the front is skipped; a finished entry behind an open one is still
// visited and passed over.
void Sequence::SkipFinished() {
    while (firstOpen_ < entries_.size()) {
        const Entry& e = entries_[firstOpen_];
        if (e.tween ? e.tween->IsActive() : !e.fired) break;
        ++firstOpen_;
    }
}

double Sequence::NextEntryIn() const {
    double now = elapsed_ - delay_;
    double best = FullDuration() - elapsed_;
    for (size_t i = firstOpen_; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.tween) {
            if (e.tween->IsActive()) best = std::min(best, e.at + e.tween->FullDuration() - now);
        } else if (!e.fired) {
            best = std::min(best, e.at - now);
        }
    }
    return std::max(0.0, best);
}

void Sequence::GotoTime(double elapsed) {
    GotoAs(*this, elapsed);
}

void Sequence::Apply(float eased) {
    // Sequences run their children on linear time; the children's own eases shape them.
    double now = eased >= 1 ? static_cast<double>(duration_) : elapsed_ - delay_;
    SkipFinished();
    for (size_t i = firstOpen_; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // Entries lie in the order they were added, not by time, so a later one may already be due
        // and the loop must go on.
        if (now + Time::kEpsilon < e.at) continue;
        if (e.tween) {
            if (e.tween->IsActive() && !e.tween->gone_) e.tween->GotoTime(now - e.at);
        } else if (!e.fired) {
            // Set before the call, so that a callback which leads back into Apply doesn't fire
            // twice.
            e.fired = true;
            if (e.callback) e.callback();
        }
    }
}

}  // namespace nebrix::platform
