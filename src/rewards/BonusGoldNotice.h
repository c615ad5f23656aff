#pragma once

// The badge that shows while the free gold of the bonus popup can be received; it checks every
// second from its creation, popup open or not.

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace nebrix {

class BonusGoldNotice : public platform::Component {
    NEBRIX_CLASS(BonusGoldNotice)
public:
    platform::Ref<platform::GameObject> notice;

    void OnEnable() override;
    void Describe(platform::Describer& d) override;
    void Check();

    // The preference "Last_time_receive_gold_bonus" is absent, unreadable, or ten minutes old.
    // A stored time ahead of the wait (the clock was set back) restarts the wait from now.
    static bool GoldReceivable();
    // The answer of the last check; a badge beside this one reads it instead of the time again.
    bool Receivable() const { return checked_ ? receivable_ : GoldReceivable(); }

private:
    bool checked_ = false;
    bool receivable_ = false;
};

}  // namespace nebrix
