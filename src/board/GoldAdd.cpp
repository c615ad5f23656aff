#include "board/GoldAdd.h"

#include "platform/Describer.h"

#include <string>

namespace nebrix {

void GoldAdd::SetGold(int gold) {
    if (!goldTxt) return;
    goldTxt->text = gold >= 0 ? "+" + std::to_string(gold) : std::to_string(gold);
}

void GoldAdd::Describe(platform::Describer& d) {
    d.Label("goldTxt", goldTxt);
}

}  // namespace nebrix
