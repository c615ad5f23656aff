#pragma once

// Hooks through which scenes hand the automation console what only they know. The Game scene
// sets the card lookup; the console calls it for {"cmd":"click","card":"b3"}.

#include <functional>
#include <string_view>

namespace nebrix {

// Clicks the card with that automation id; false when there is no such live card.
using CardClickHandler = std::function<bool(std::string_view id)>;

void SetCardClickHandler(CardClickHandler handler);
// False when no handler is set or the handler found no card.
bool ClickCardById(std::string_view id);

}  // namespace nebrix
