/*
 * A developer panel that sets the player's level and gold or starts the player afresh, once the
 * right code is typed in. Awake fills in default inputs and ties the panel's visibility to its
 * toggle. Saving and resetting both go through Allowed first, and Describe offers the same actions
 * and inputs to automation.
 */
#include "devtool/ToolManager.h"

#include "player/PlayerData.h"
#include "screens/Buffer.h"

#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"

#include <charconv>

namespace nebrix {

namespace {

// A whole number and nothing else; false for empty text, signs only, trailing junk or overflow.
bool ParseWhole(const std::string& text, int& out) {
    // from_chars skips no spaces and takes no plus sign, so " 5" and "+5" fail while "-5" parses.
    // "12x" stops at the x, short of end, and is refused.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string ToolManager::AccessCode() {
    return platform::Settings::GetString("developerCode");
}

void ToolManager::Awake() {
    // Shown only if a Buffer already exists at this moment; otherwise the toggle stays as it was.
    if (Buffer::HasInstance() && toolToggle) toolToggle->gameObject()->SetActive(true);
    Singleton<ToolManager>::Awake();
    if (inputGold) inputGold->text = "10000";
    if (inputLevel) inputLevel->text = "1";
    if (toolToggle) {
        // The listener keeps its own Ref and tests it at each change, so it does not reach through
        // this.
        platform::Ref<platform::GameObject> content = toolContent;
        toolToggle->onValueChanged.push_back([content](bool on) {
            if (content) content->SetActive(on);
        });
    }
}

bool ToolManager::Allowed() const {
    // An unset code opens nothing: an empty field would otherwise match it.
    const std::string code = AccessCode();
    // PlayerData is tested here so that callers may use Instance() without a check.
    return !code.empty() && inputPass && inputPass->text == code && PlayerData::HasInstance();
}

void ToolManager::ClickButtonSave() {
    if (!Allowed()) return;
    int level = 0, gold = 0;
    if (!inputLevel || !ParseWhole(inputLevel->text, level) || level < 1) {
        platform::Debug::Log("tool: the level is not a whole number from 1");
        return;
    }
    // The level is set before the gold is read: level "3" with gold "abc" still stores level 3 and
    // leaves the gold alone, while a bad level changes neither.
    PlayerData::Instance()->player.level = level;
    if (!inputGold || !ParseWhole(inputGold->text, gold)) {
        platform::Debug::Log("tool: the gold is not a whole number");
        PlayerData::Instance()->SetPlayerData();
        return;
    }
    PlayerData::Instance()->ChangePlayerGold(gold, true);
}

void ToolManager::ClickButtonReset() {
    if (!Allowed()) return;
    PlayerData* data = PlayerData::Instance();
    // A new MPlayer comes first so that CreatePlayer starts from no old values.
    data->player = MPlayer();
    data->player.CreatePlayer();
    data->SetPlayerData();
    platform::Prefs::DeleteAll();
}

void ToolManager::LoadHome() {
    platform::LoadScene("home");
}

void ToolManager::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, toolContent);
    d.Value("toolToggleShown", toolToggle && toolToggle->gameObject()->activeSelf());
    d.Value("toolToggleOn", toolToggle && toolToggle->isOn());
    d.Value("inputLevel", inputLevel ? inputLevel->text : "");
    d.Value("inputGold", inputGold ? inputGold->text : "");
    NEBRIX_OPS(d, ClickButtonSave, ClickButtonReset, LoadHome);
    // A toggle hidden in the scene ignores the call, as it would a real click.
    d.Op("ClickToolToggle", [this] {
        if (toolToggle && toolToggle->gameObject()->activeInHierarchy())
            toolToggle->SetIsOn(!toolToggle->isOn());
    });
    // The inputs are typed through automation as a player would type them.
    for (auto* f : {&inputLevel, &inputGold, &inputPass}) {
        // Copied because f moves on with the loop while the operation runs later.
        platform::Ref<platform::InputField> field = *f;
        const char* name = f == &inputLevel  ? "SetInputLevel"
                           : f == &inputGold ? "SetInputGold"
                                             : "SetInputPass";
        d.Op(name, platform::Operation([field](const platform::CallArgs& a) {
                 if (field) field->text = a.String(0);
                 return nlohmann::json();
             }));
    }
}

}  // namespace nebrix
