#pragma once

// One twinkle: grows in, then shrinks away and hides itself. The window draws it twenty times a
// second, on the grid the other slow decorations share (kStep): a star this small looks the
// same, and an idle Home draws a third of the frames while the stars twinkle.

#include "platform/Component.h"

namespace nebrix {

class TwinkleStar : public platform::Component {
    NEBRIX_CLASS(TwinkleStar)
public:
    static constexpr double kStep = 1.0 / 20;
    float duration = 0.9f;

    void OnEnable() override;
    void Update() override;
    double NextDrawChange() const override;

    // The star's scale at `t` seconds into a twinkle of `duration` seconds.
    static float ScaleAt(double t, float duration);

private:
    double t_ = 0;
};

}  // namespace nebrix
