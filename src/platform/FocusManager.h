// FocusManager: the keyboard focus over everything that takes a press (buttons, toggles, fields).
//
// A widget can take the focus exactly when a press at its centre would reach it, so the press
// routing decides: the top-most blocking panel (a popup's dim) wins and what lies beneath it is out
// of reach. Tab and Shift+Tab step through the reachable widgets in reading order, the arrows move
// to the nearest one in their direction, Enter and Space press the focused one, Escape asks the
// game's cancel handler (close the top popup). The first key only shows the focus; a pointer press
// hides it again. When the focused widget goes away the focus moves on: back to where it last was
// in that panel, else to the panel's default widget, else to its first in reading order. A
// widget scrolled out of its list's view stays in reach; when it takes the focus the list
// scrolls it into view.
//
// A screen or panel may keep its keys for itself: the card table while nothing blocks presses at
// all, a full-screen ad while it is the top-most blocker. Then only Escape is handled here, and
// only when the game's cancel handler has a use for it. Keys used here are taken from the frame,
// so Update code never sees them.
//
// A screen owner may lend its keys (LendScreen): the focus then walks the bare screen's widgets
// from an entry widget, and Tab past the widget before the entry (Shift+Tab on the entry) hands
// them back, so the owner's own field is one stop of the Tab cycle. The owner takes them back
// at any time with SetScreenOwner.
#pragma once

#include "platform/Handle.h"
#include "platform/Input.h"
#include "platform/Math.h"

#include <functional>
#include <vector>

namespace nebrix::platform {

class Clickable;
class Component;
class Engine;
class GameObject;

class FocusManager {
public:
    explicit FocusManager(Engine& engine) : engine_(engine) {}

    // Phase 2: handles the frame's keys and removes the ones it used.
    void OnKeys(std::vector<Key>& keys);
    // A press with the pointer: the focus hides until the next key.
    void OnPointer() { keyboard_ = false; }
    // A key moved or showed a focus since the last pointer press.
    bool KeyboardMode() const { return keyboard_; }
    // After the frame's changes: re-homes a focus whose widget went away, places the ring.
    void LateUpdate();

    // The focused widget while the focus shows, else null.
    Clickable* Focused() const;
    // The widgets the focus may take now, in reading order.
    std::vector<Clickable*> Reachable() const;
    // The owner keeps the keys of the bare screen (no blocker shown) while it is enabled; also
    // takes lent keys back.
    void SetScreenOwner(Component* owner) { AddOwner(owner, false); }
    // The bare screen's keys go to the widget focus, at `entry` (or the widget before it when
    // `backwards`, as Shift+Tab arrives), until the Tab cycle comes round to the owner again.
    void LendScreen(Component* owner, Clickable* entry, bool backwards);
    bool ScreenLent(const Component* owner) const;
    // The owner keeps the keys while the top-most blocker is its own object or lies inside it.
    void SetPanelOwner(Component* owner) { AddOwner(owner, true); }
    void ReleaseScreenOwner(Component* owner);
    // Escape, with the top-most full-screen blocker (null: the bare screen); answers whether it
    // did something. Wired by the game, one for the process.
    static void SetCancelHandler(std::function<bool(GameObject*)> handler);

private:
    struct Scope {
        GameObject* blocker = nullptr;  // the top-most full-screen blocker, null for the screen
        bool claimed = false;           // the screen owner keeps the keys
    };
    Scope FindScope() const;
    bool Valid(Clickable* c) const;
    Clickable* Home(const Scope& scope);
    Clickable* FirstDefault() const;
    static constexpr double kSettleSeconds = 1.0;
    void Move(Key key);
    // Tab walks off the lent cycle: the keys go back to the screen's owner.
    bool ReturnsToOwner(Key key, Clickable* current, const std::vector<Clickable*>& all);
    void Remember();
    void PlaceRing(Clickable* target);
    // Scrolls every list that holds the widget until it shows.
    void Reveal(Clickable* c);
    void HideRing();

    Engine& engine_;
    Ref<Component> focused_;
    void AddOwner(Component* owner, bool panel);
    struct Owner {
        Ref<Component> component;
        bool panel = false;
        bool lent = false;     // the widget focus has the screen's keys
        Ref<Component> entry;  // where the lent Tab cycle starts and ends
    };
    Owner* LentOwner();
    std::vector<Owner> owners_;
    Ref<GameObject> scope_;  // the blocker the focus last lived under
    bool scopeIsScreen_ = true;
    bool lastClaimed_ = false;  // the owner had the keys: whatever shows next is a new panel
    bool keyboard_ = false;
    Vec2 lastAt_{};
    // Where the focus was in each panel, so closing a popup returns it to the opening button.
    struct Memory {
        Ref<GameObject> blocker;
        bool screen = false;
        Ref<Component> widget;
    };
    std::vector<Memory> memory_;
    // A panel's main button may come into reach a little after the panel (its opening animation,
    // a state its Start sets): until this moment, or a key, the focus moves on to it.
    double settleUntil_ = -1;
    bool homedFromMemory_ = false;
    Ref<GameObject> ring_;
    Ref<Component> revealed_;  // the widget last scrolled into view
};

}  // namespace nebrix::platform
