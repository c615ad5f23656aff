// Every press target of the authored scenes is big enough for a finger: at least 44 canvas units
// high, hidden panels included, at the scale it rests at.

#include "board/TableWorld.h"

#include "platform/Clickable.h"

#include <cmath>
#include <string>

namespace nebrix::testing {
namespace {

class ClickTargetTest : public TableWorld {
protected:
    // Height in canvas units at rest: the object's rectangle through its parents' scales (a
    // panel waiting for its opening animation may stand at scale 0; that counts as 1).
    static float RestingHeight(const platform::GameObject* o) {
        float h = o->size.y;
        for (const platform::GameObject* p = o; p; p = p->parent()) {
            float s = std::fabs(p->localScale.y);
            if (s > 1e-3f) h *= s;
        }
        return h;
    }
    void ExpectFingerSized(const std::string& scene) {
        auto targets = engine().FindObjectsOfType<platform::Clickable>(true);
        EXPECT_GT(targets.size(), 5u) << scene << " was not built";
        for (platform::Clickable* c : targets) {
            const platform::GameObject* o = c->gameObject();
            EXPECT_GE(RestingHeight(o), 44.f) << scene << ": " << o->name;
        }
    }
};

TEST_F(ClickTargetTest, HomeAndTheTableHaveNoTargetBelowAFingersHeight) {
    RegisterAllScenes();
    BuildPersistentServices();
    platform::LoadScene("Home");
    Frame();
    Advance(1);
    ExpectFingerSized("Home");

    using Suit = Types::CardSuit;
    StartLevel({{.number = 6, .suit = Suit::Heart},
                {.number = 7, .suit = Suit::Heart},
                {.number = 8, .suit = Suit::Heart}},
               {{.number = 5}});
    ExpectFingerSized("Game");
}

}  // namespace
}  // namespace nebrix::testing
