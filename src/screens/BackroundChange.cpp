/*
 * Chooses the backdrop once, in Awake; with no player record, no image or an empty list it returns
 * early and the sprite stays as it was.
 */
#include "screens/BackroundChange.h"

#include "player/PlayerData.h"

#include "platform/Describer.h"
#include "platform/Random.h"

namespace nebrix {

void BackroundChange::Awake() {
    if (!PlayerData::HasInstance() || PlayerData::Instance()->player.level <= 1) return;
    if (!background || listbackgroundMaterial.empty()) return;
    // The upper bound is exclusive: three entries give 0 to 2.
    int pick = platform::Random::Range(0, int(listbackgroundMaterial.size()));
    background->sprite = listbackgroundMaterial[size_t(pick)];
}

void BackroundChange::Describe(platform::Describer& d) {
    d.Value("background", background ? background->sprite : std::string());
}

}  // namespace nebrix
