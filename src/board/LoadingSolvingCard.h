#pragma once

// Deals the board cards below its node when it starts: each card flies back to its place, is
// drawn on landing, and a card marked face up turns 0.2 s later.

#include "platform/Component.h"

namespace nebrix {

class LoadingSolvingCard : public platform::Component {
    NEBRIX_CLASS(LoadingSolvingCard)
public:
    bool isRandomCard = false;

    void Start() override;

    // Seconds the fly-in of card i of n takes.
    static float DealTime(int i, int n);
};

}  // namespace nebrix
