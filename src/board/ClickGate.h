#pragma once

// The table's input gate. Each sequence that must not be broken into by a tap (a stack card
// turning and the effect it starts, a twin pair, an undo) takes a hold, and lets go of that hold
// only; the gate is open while nobody holds it. So one sequence ending never reopens the table
// while another still runs, however they overlap.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nebrix {

class ClickGate {
public:
    // 0 is no hold; a hold is never handed out twice.
    using Hold = uint64_t;

    Hold Take();
    // Lets go of `hold` and clears it; letting go twice, or of no hold, does nothing.
    void Release(Hold& hold);
    bool Open() const { return holds_.empty(); }
    size_t HoldCount() const { return holds_.size(); }

private:
    std::vector<Hold> holds_;
    Hold next_ = 1;
};

}  // namespace nebrix
