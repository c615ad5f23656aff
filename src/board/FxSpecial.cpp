/*
 * Shows the effect banner and hides it again by a delayed action.
 */
#include "board/FxSpecial.h"

#include "foundation/Extension.h"
#include "foundation/SoundManager.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"

namespace nebrix {

void FxSpecial::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, fx, fxNameTxt);
}

void FxSpecial::ShowFx(const std::string& fxName) {
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlaySound(SoundType::SoundName::Booster, 1);
    // Returning here also means one timer at a time, so an older one cannot cut a newer banner
    // short.
    if (!fx || fx->activeSelf()) return;
    if (fxNameTxt) fxNameTxt->text = fxName;
    fx->SetActive(true);
    platform::Ref<platform::GameObject> banner = fx;
    Extension::StartDelayAction(
        this,
        [banner] {
            if (banner) banner->SetActive(false);
        },
        1.f);
}

}  // namespace nebrix
