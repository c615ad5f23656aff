#pragma once

// The developer panel: behind the access code it sets the level, adds gold or wipes every stored
// value. Its switch shows only in a run that kept the start-up scene's marker (`--developer`).

#include "foundation/Singleton.h"

#include "platform/InputField.h"
#include "platform/Toggle.h"

#include <string>

namespace nebrix {

class ToolManager : public Singleton<ToolManager> {
    NEBRIX_CLASS(ToolManager)
public:
    platform::Ref<platform::GameObject> toolContent;
    platform::Ref<platform::Toggle> toolToggle;
    platform::Ref<platform::InputField> inputLevel, inputGold, inputPass;

    void Awake() override;
    void Describe(platform::Describer& d) override;

    void ClickButtonSave();
    void ClickButtonReset();
    void LoadHome();

    // The "developerCode" setting: four digits, compared as text.
    static std::string AccessCode();

private:
    bool Allowed() const;
};

}  // namespace nebrix
