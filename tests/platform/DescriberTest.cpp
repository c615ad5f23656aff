/*
 * Checks that an object can list its members and operations through a Describer. Sample names its
 * members once in Describe, the macros turn each into a call that fits its type, and Recorder
 * writes those calls down as text. The operations are kept as well, so the test can run them
 * afterwards and see that they act on the same Sample.
 */
#include "platform/Describer.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"

#include <string>
#include <vector>

namespace nebrix::platform {
namespace {

// Records what each call reports, as "kind name value".
class Recorder : public Describer {
public:
    std::vector<std::string> seen;
    void Value(std::string_view name, const nlohmann::json& v) override {
        seen.push_back("value " + std::string(name) + " " + v.dump());
    }
    // The pointer may be null, as with an empty Ref, and is recorded as such instead of being
    // followed.
    void Object(std::string_view name, const GameObject* o) override {
        seen.push_back("object " + std::string(name) + " " + (o ? o->name : "null"));
    }
    void Label(std::string_view name, const Text* t) override {
        seen.push_back("label " + std::string(name) + " " + (t ? t->text : "null"));
    }
    void Op(std::string_view name, Operation op) override {
        seen.push_back("op " + std::string(name));
        // The operation is kept beyond this call, so the described object must still exist when it
        // is run.
        ops.push_back(std::move(op));
    }
    using Describer::Object, Describer::Label, Describer::Op;
    std::vector<Operation> ops;
};

// The underlying type is a character type, so a careless conversion could report a character where
// 7 is expected.
enum class Kind : int8_t { A = 3, B = 7 };

struct Sample {
    Ref<GameObject> panel, none;
    Ref<Text> goldTxt;
    Kind kind = Kind::B;
    float timePlay = 1.5f;
    bool shown = true;
    int calls = 0;
    // The two methods add different amounts, so after two calls a total of 11 means each ran once;
    // one of them run twice would give 2 or 20.
    void ClickA() { calls += 1; }
    void ClickB() { calls += 10; }

    void Describe(Describer& d) {
        NEBRIX_DESCRIBE(d, panel, none, goldTxt, kind, timePlay, shown);
        NEBRIX_OPS(d, ClickA, ClickB);
    }
};

// Each member is reported once under its own name, by its kind, in the order written; an
// enumeration reports its number even when its underlying type is a character type.
TEST(DescriberTest, MembersReportUnderTheirOwnNamesByKindInOrder) {
    Engine engine;
    // Declared after the engine, so its references are destroyed before the engine is.
    Sample s;
    s.panel = CreateObject("Panel");
    auto* text = CreateObject("Gold")->AddComponent<Text>();
    text->text = "120";
    s.goldTxt = text;

    Recorder r;
    s.Describe(r);
    // The whole list is compared, so a member that is missing, doubled, out of order or reported
    // as the wrong kind fails the test. The value 1.5 is exact in a float and prints without stray
    // digits.
    EXPECT_EQ(r.seen,
              (std::vector<std::string>{"object panel Panel", "object none null",
                                        "label goldTxt 120", "value kind 7", "value timePlay 1.5",
                                        "value shown true", "op ClickA", "op ClickB"}));
    // Neither operation takes a parameter, so both are called with an empty argument list.
    nlohmann::json noArgs = nlohmann::json::array();
    for (const Operation& op : r.ops) op(CallArgs(noArgs));
    EXPECT_EQ(s.calls, 11);
}

}  // namespace
}  // namespace nebrix::platform
