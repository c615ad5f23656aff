// How every kind of tween steps: one template, so a kind's Begin and Apply are called directly.
// Only the tween sources include it.
#pragma once

#include "platform/Ease.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Tween.h"

#include <type_traits>

namespace nebrix::platform {

inline std::vector<Tween*>& Tween::Watched() {
    // Never freed: a tween may outlive every engine.
    static auto* list = new std::vector<Tween*>;
    return *list;
}

// In the constructors, which make a tween by the hundred a level.
inline void Tween::SetTarget(GameObject* t, bool writesTarget) {
    target_ = t;
    obj_ = t;
    gone_ = !t || t->isDestroying();
    if (gone_) state_ |= kGone;
    hasTarget_ = true;
    writesTarget_ = writesTarget;
    auto& list = Watched();
    list.push_back(this);
    watchIndex_ = static_cast<uint32_t>(list.size());
}

// In the factories, which make a tween by the hundred a level.
inline void TweenManager::Add(const TweenPtr& t) {
    const unsigned long long frame = Time::frameCount;
    if (lastAddFrame_ != frame) {
        lastAddFrame_ = frame;
        bornFrom_ = active_.size();
    }
    t->bornFrame_ = frame;
    t->self_ = t;
    active_.push_back(t.get());
}

template <class T>
void Tween::GotoAs(T& self, double elapsed) {
    static_assert(std::is_final_v<T>, "Begin and Apply are called without a lookup");
    Tween& tw = self;  // every caller has seen it playing
    tw.elapsed_ = elapsed;
    if (tw.elapsed_ + Time::kEpsilon < tw.delay_) return;
    if (!tw.begun_) {
        tw.begun_ = true;
        self.Begin();
    }
    double local = tw.elapsed_ - tw.delay_;
    bool done = local + Time::kEpsilon >= tw.duration_;
    float eased;
    if (tw.ease_ == Ease::Custom) {
        float t = tw.duration_ <= 0 || done ? 1.f : static_cast<float>(local / tw.duration_);
        eased = tw.curve_ ? tw.curve_(t) : EaseEvaluate(Ease::Custom, t);
    } else if (done || tw.duration_ <= 0) {
        eased = 1;
    } else {
        eased = EaseEvaluateInline(tw.ease_, static_cast<float>(local / tw.duration_));
    }
    self.Apply(eased);
    if (done && !tw.ended_) tw.Complete();
}

}  // namespace nebrix::platform
