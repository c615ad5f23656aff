/*
 * Keeps the numbers of the holds in force and drops each on release.
 */
#include "board/ClickGate.h"

#include <algorithm>

namespace nebrix {

ClickGate::Hold ClickGate::Take() {
    holds_.push_back(next_);
    return next_++;
}

void ClickGate::Release(Hold& hold) {
    if (hold == 0) return;
    std::erase(holds_, hold);
    hold = 0;
}

}  // namespace nebrix
