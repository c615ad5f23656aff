#pragma once

// Popups that teach the game and show the player's history: statistics (Home) and the rules
// (Home and the table's settings).

#include "platform/GameObject.h"

namespace nebrix {

class CardPicture;
class Popup;

// STATISTICS, appended to the registry's list.
void BuildStatisticsPopup(platform::GameObject* popupLayer, Popup* registry);

// HELP, appended to the registry's list.
void BuildHelpPopup(platform::GameObject* popupLayer, Popup* registry);

// NEWCARD, appended to the registry's list, with the introductions that open it before the deal.
// Built after the table, so it finds the layout's cards and the stack when it starts.
void BuildNewCardIntro(platform::GameObject* popupLayer, Popup* registry);

// The level-select popup's lines about the coming level: its special cards and the player's best.
void AddLevelNews(platform::GameObject* panel, float y);

// A round "?" button in the settings panel's top left corner that opens the rules.
void AddRulesButton(platform::GameObject* settingsPanel);

// F1 opens the rules wherever no popup is open (Home; the table has its own keys).
void AddHelpKey(platform::GameObject* parent);

// A card drawn with the table's art, at (x, y) and `scale` times the table's card size.
CardPicture* AddCardPicture(platform::GameObject* parent, float x, float y, float scale);

}  // namespace nebrix
