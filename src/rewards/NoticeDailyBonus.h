#pragma once

// The daily-bonus badge on Home. Checked when Home starts: while a day's wait is over it stays
// shown, checked again every 2 seconds; once the wait is not over it hides and checks no more
// until Home starts again.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace nebrix {

class NoticeDailyBonus : public platform::Component {
    NEBRIX_CLASS(NoticeDailyBonus)
public:
    platform::Ref<platform::GameObject> notice;

    void Start() override;
    void Describe(platform::Describer& d) override;

    static constexpr float kLoopSeconds = 2.f;

private:
    platform::Routine IELoop();
    bool looping_ = false;
};

}  // namespace nebrix
