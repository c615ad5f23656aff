#include "app/AutomationCommands.h"

#include "platform/Component.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/StateSections.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Time.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace nebrix::automation {

namespace {

// The object and text fields of one component, in the order it describes them.
class UiCollector : public platform::Describer {
public:
    using Describer::Label;
    using Describer::Object;
    using Describer::Op;
    void Object(std::string_view name, const platform::GameObject* obj) override {
        fields.emplace_back(std::string(name), obj != nullptr && obj->activeInHierarchy());
    }
    void Label(std::string_view name, const platform::Text* text) override {
        fields.emplace_back(std::string(name), text ? text->text : std::string());
    }
    std::vector<std::pair<std::string, Answer>> fields;
};

// Several shown instances of a class are numbered Class, Class#2, ... in creation order;
// hidden ones are not what a player sees and are left out.
Answer Ui(platform::Engine& engine) {
    Answer ui = Answer::object();
    std::map<std::string, int, std::less<>> seen;
    for (platform::Component* c : engine.AllComponents()) {
        if (c->isDestroyed() || !c->gameObject() || !c->gameObject()->activeInHierarchy()) continue;
        UiCollector fields;
        c->Describe(fields);
        if (fields.fields.empty()) continue;
        std::string cls(c->ClassName());
        int n = ++seen[cls];
        std::string prefix = n == 1 ? cls : cls + "#" + std::to_string(n);
        for (auto& [name, value] : fields.fields) ui[prefix + "." + name] = std::move(value);
    }
    return ui;
}

}  // namespace

Answer State(platform::Engine& engine) {
    Answer a;
    a["scene"] = engine.scenes().ActiveSceneName();
    a["time"] = std::round(platform::Time::time * 1e6) / 1e6;
    a["timeScale"] = platform::Time::timeScale;
    for (const auto& entry : platform::StateSections::Sections()) {
        if (!entry.section) continue;
        if (auto section = entry.section()) a[entry.name] = std::move(*section);
    }
    a["ui"] = Ui(engine);
    return a;
}

}  // namespace nebrix::automation
