#pragma once

// The level map of Home: a row of planets, one a band of levels, that scrolls sideways by drag
// and wheel (the window scrolls the row under the pointer), by keys (the focus walks the
// planets and the row follows it) and by `call`. It opens scrolled to the current planet.

#include "screens/Planet.h"

#include "platform/Component.h"
#include "platform/ListLayout.h"

#include <vector>

namespace nebrix {

class LevelMap : public platform::Component {
    NEBRIX_CLASS(LevelMap)
public:
    platform::Ref<platform::ListLayout> row;
    std::vector<platform::Ref<Planet>> planets;  // in row order

    void Start() override;
    void Update() override;
    void Describe(platform::Describer& d) override;

    // Index of the planet that holds the player's level (the last unlocked one).
    int CurrentIndex() const;
    void ScrollToCurrent();
    // Centres planet `index` as far as the row allows.
    void ScrollTo(int index);
    void ScrollBy(float units);
    void ScrollLeft() { ScrollBy(-kPage); }
    void ScrollRight() { ScrollBy(kPage); }

    static constexpr float kPage = 720;

private:
    platform::GameObject* lastFocus_ = nullptr;
};

}  // namespace nebrix
