/*
 * Scrolls the row of planets so that the current or newly focused one is in view. Start refreshes
 * the planets and centres the current one; after that Update watches the focus and calls ScrollTo
 * when it moves to a planet near the edge. Every scroll is followed by a Layout of the row.
 */
#include "screens/LevelMap.h"

#include "platform/Clickable.h"
#include "platform/Describer.h"
#include "platform/Engine.h"
#include "platform/FocusManager.h"
#include "platform/GameObject.h"

#include <algorithm>

namespace nebrix {

void LevelMap::Start() {
    ScrollToCurrent();
}

// A planet marked current wins at once; otherwise the last unlocked one is taken, which covers a
// level past every planet's range. An empty list gives 0, which ScrollTo rejects.
int LevelMap::CurrentIndex() const {
    int current = 0;
    for (size_t i = 0; i < planets.size(); ++i) {
        if (!planets[i]) continue;
        if (planets[i]->IsCurrent()) return int(i);
        if (!planets[i]->IsLocked()) current = int(i);
    }
    return current;
}

void LevelMap::ScrollToCurrent() {
    // Planets check the level in their own Start, which may come after this one.
    for (auto& p : planets)
        if (p) p->Start();
    ScrollTo(CurrentIndex());
}

void LevelMap::ScrollTo(int index) {
    if (!row || index < 0 || index >= int(planets.size()) || !planets[index]) return;
    // The planet may sit deeper in the tree, so climb to the ancestor that is a direct child of
    // the row; only those are measured below.
    platform::GameObject* node = planets[index]->gameObject();
    while (node && node->parent() != row->gameObject()) node = node->parent();
    if (!node) return;
    // Adds up the widths of the active children before the node. With padding 40, spacing 20 and
    // children 300 wide, the third starts at 40 + 2 * 320 = 680 and its centre is 830.
    float at = row->padding;
    for (platform::GameObject* ch : row->gameObject()->children()) {
        if (!ch->activeSelf()) continue;
        if (ch == node) break;
        at += ch->size.x + row->spacing;
    }
    float centre = at + node->size.x / 2;
    // ScrollBy is relative, so starting from 0 turns the offset into an absolute position.
    row->scroll = 0;
    row->ScrollBy(centre - row->gameObject()->size.x / 2);
    row->Layout();
}

void LevelMap::ScrollBy(float units) {
    if (!row) return;
    row->ScrollBy(units);
    row->Layout();
}

void LevelMap::Update() {
    // Keys move the focus over the planets; the row brings the focused one into view.
    if (!row || !platform::Engine::HasCurrent()) return;
    platform::Clickable* focused = platform::Engine::Current().focus().Focused();
    platform::GameObject* f = focused ? focused->gameObject() : nullptr;
    // Acts only when the focus changes; otherwise a drag away from the focused planet would be
    // undone on the next frame.
    if (f == lastFocus_) return;
    lastFocus_ = f;
    for (size_t i = 0; i < planets.size(); ++i)
        if (f && planets[i] && planets[i]->gameObject() == f) {
            // The 300-unit margin brings a planet in before it reaches the edge: a row 1200 wide
            // leaves -300 to 300 untouched.
            float x = f->position().x, half = row->gameObject()->size.x / 2 - 300;
            if (x < -half || x > half) ScrollTo(int(i));
            return;
        }
}

void LevelMap::Describe(platform::Describer& d) {
    d.Value("scroll", row ? row->scroll : 0.f);
    d.Value("planetCount", planets.size());
    d.Value("currentPlanet", CurrentIndex());
    NEBRIX_OPS(d, ScrollToCurrent, ScrollLeft, ScrollRight);
    d.Op("ScrollTo", platform::Operation([this](const platform::CallArgs& a) {
             ScrollTo(a.Int(0));
             return nlohmann::json();
         }));
    d.Op("ScrollBy", platform::Operation([this](const platform::CallArgs& a) {
             ScrollBy(a.Float(0));
             return nlohmann::json();
         }));
}

}  // namespace nebrix
