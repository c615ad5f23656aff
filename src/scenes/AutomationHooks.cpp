/*
 * Keeps a single replaceable callback and forwards card ids to it.
 */
#include "scenes/AutomationHooks.h"

#include <utility>

namespace nebrix {
namespace {
// A function-local static is built on first use, whatever the order of static initialisation.
CardClickHandler& Handler() {
    static CardClickHandler handler;
    return handler;
}
}  // namespace

void SetCardClickHandler(CardClickHandler handler) {
    Handler() = std::move(handler);
}

bool ClickCardById(std::string_view id) {
    auto& handler = Handler();
    return handler ? handler(id) : false;
}

}  // namespace nebrix
