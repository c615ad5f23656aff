#pragma once

// The effect banner: one name at a time, shown for a second; a banner asked for while one shows
// is dropped (its sound still plays).

#include "foundation/Singleton.h"
#include "platform/Handle.h"
#include "platform/Text.h"

#include <string>

namespace nebrix {

class FxSpecial : public Singleton<FxSpecial> {
    NEBRIX_CLASS(FxSpecial)
public:
    platform::Ref<platform::GameObject> fx;
    platform::Ref<platform::Text> fxNameTxt;

    void Describe(platform::Describer& d) override;

    void ShowFx(const std::string& fxName);
};

}  // namespace nebrix
