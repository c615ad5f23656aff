#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/TweenStep.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace nebrix::platform {

Tween::~Tween() {
    End(false);
}

void Tween::End(bool completed) {
    if (completed) completed_ = true;
    ended_ = true;
    off_ = true;
    state_ |= kOff;
    if (watchIndex_ == 0) return;
    auto& list = Watched();
    Tween* last = list.back();
    list[watchIndex_ - 1] = last;
    last->watchIndex_ = watchIndex_;
    list.pop_back();
    watchIndex_ = 0;
}

void Tween::TargetsDestroyed() {
    for (Tween* t : Watched())
        if (!t->gone_ && t->obj_->isDestroying()) {
            t->gone_ = true;
            t->state_ |= kGone;
        }
}

GameObject* Tween::target() const {
    return target_.get();
}

void Tween::Kill(bool complete) {
    if (ended_) return;
    if (complete) Goto(FullDuration());
    if (!ended_) End(false);
}

bool Tween::Advance(double dt) {
    if (ended_) return true;
    if (gone_) {
        End(false);
        return true;
    }
    Goto(elapsed_ + dt);
    return ended_;
}

double Tween::NextEventIn() const {
    if (isSequence_) return static_cast<const Sequence*>(this)->NextEntryIn();
    assert(fullEnd_ == static_cast<double>(FullDuration()));
    return fullEnd_ - elapsed_;
}

void Tween::Complete() {
    End(true);
    if (onComplete_) {
        auto fn = std::move(onComplete_);
        fn();
    }
}

// --- Manager ----------------------------------------------------------------------------------

void TweenManager::Clear() {
    // Letting go may run closures' destructors; the list is empty by then.
    std::vector<Tween*> all;
    all.swap(active_);
    lastAddFrame_ = ~0ull;
    for (Tween* t : all) TweenPtr drop = std::move(t->self_);
}

void TweenManager::Update(double dt) {
    // Nothing leaves the list before the sweep below (completions only add or mark), so a plain
    // pointer stays valid while the tween runs.
    // A tween that ends, is killed or joins a sequence after the pass reached it is swept on the
    // next pass; until then every reader skips it as the sweep would.
    const size_t n = active_.size();
    const unsigned long long frame = Time::frameCount;
    // The list is in the order tweens were made, so the ones made this frame (which start on the
    // next) are its end. The engine passes once a frame, so a mark from an earlier frame is moot.
    const size_t born = lastAddFrame_ == frame ? std::min(bornFrom_, n) : n;
    bool sweep = false;
    // The list only grows during the pass (Clear is the engine's end), so n stays in range.
    for (size_t i = 0; i < born; ++i) {
        Tween* t = active_[i];
        assert(t->bornFrame_ != frame);
        if (t->state_ & (Tween::kOff | Tween::kGone)) {
            if (!t->off_) t->End(false);  // its target is gone
            sweep = true;
            continue;
        }
        t->GotoTime(t->elapsed_ + dt);
        sweep |= t->off_;
    }
    for (size_t i = born; i < n; ++i) {
        assert(active_[i]->bornFrame_ == frame);
        sweep |= active_[i]->off_;
    }
    if (!sweep) return;
    size_t kept = 0;
    Tween** keptTo = active_.data();
    for (Tween* t : active_) {
        if (t->off_)
            swept_.push_back(t);
        else
            keptTo[kept++] = t;
    }
    active_.resize(kept);
    // Released once the list is whole again: a tween's closures may hold other tweens.
    for (Tween* t : swept_) TweenPtr drop = std::move(t->self_);
    swept_.clear();
}

void TweenManager::KillTarget(const GameObject* target) {
    for (Tween* t : active_)
        if (t->hasTarget_ && !t->ended_ && !t->gone_ && t->obj_ == target) t->End(false);
}

double TweenManager::TimeToNextEvent() const {
    double best = std::numeric_limits<double>::infinity();
    for (const Tween* t : active_) {
        assert(((t->state_ & Tween::kOff) != 0) == t->off_);
        assert(((t->state_ & Tween::kGone) != 0) == t->gone_);
        // Plain playing tweens come first; one whose target is gone counts until the pass ends it.
        if (t->state_ == 0 || t->state_ == Tween::kGone) {
            assert(t->fullEnd_ == static_cast<double>(t->FullDuration()));
            best = std::min(best, t->fullEnd_ - t->elapsed_);
        } else if (!(t->state_ & Tween::kOff)) {
            best = std::min(best, static_cast<const Sequence*>(t)->NextEntryIn());
        }
    }
    return std::max(0.0, best);
}

double TweenManager::TimeToNextChange() const {
    double best = std::numeric_limits<double>::infinity();
    for (const Tween* t : active_)
        if (!t->off_) {
            // A tween made this frame starts moving on the next.
            if (t->bornFrame_ == Time::frameCount) return 0;
            double next = t->DelayLeft();
            if (next <= 0 && t->drawStep_ > 0) next = Time::UntilNextMultiple(t->drawStep_);
            best = std::min(best, next);
            if (best <= 0) return 0;
        }
    return best;
}

size_t TweenManager::ActiveCount() const {
    return std::count_if(active_.begin(), active_.end(), [](const Tween* t) { return !t->off_; });
}

}  // namespace nebrix::platform
