#pragma once

// Playing a locked card or a bomb. Played by the player, the waste's top card flies onto it and
// is spent: it opens the lock (which stays as a plain card) or defuses the bomb (which falls off
// the table, paying like a cleared card). Played by an effect, no waste card is used and a bomb
// pays nothing.

namespace nebrix {

class Card;

class LockAndBomb {
public:
    static void OpenByPlayer(Card& lock);
    static void OpenByEffect(Card& lock);
    static void ClearByPlayer(Card& bomb);
    static void ClearByEffect(Card& bomb);

private:
    static void Fall(Card& bomb, bool tapWhenWasteEmpty);
};

}  // namespace nebrix
