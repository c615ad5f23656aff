/*
 * Builds an object with an image and a BackroundChange over it, and checks which sprite is left:
 * the authored one with no player record or at level 1, one drawn from the list at level 2.
 */
#include "screens/BackroundChange.h"

#include "player/PlayerData.h"
#include "scenes/Services.h"
#include "support/TestWorld.h"

#include "platform/Engine.h"

#include <set>
#include <string>

namespace nebrix::testing {
namespace {

class BackroundChangeWorld : public TestWorld {};

std::string BuildAndRead() {
    platform::Ref<platform::Image> img;
    {
        // The fields are set after AddComponent, so the sprite is read only once the scope has
        // closed.
        platform::Engine::BuildScope scope;
        platform::GameObject* go = platform::CreateObject("Background");
        img = go->AddComponent<platform::Image>();
        img->sprite = "authored";
        auto* change = go->AddComponent<BackroundChange>();
        change->listbackgroundMaterial = {"bg_a", "bg_b", "bg_c"};
        change->background = img;
    }
    return img->sprite;
}

TEST_F(BackroundChangeWorld, WithoutARecordTheAuthoredBackgroundStays) {
    EXPECT_EQ(BuildAndRead(), "authored");
}

TEST_F(BackroundChangeWorld, LevelOneKeepsTheAuthoredOneAndLaterLevelsDrawEveryEntry) {
    BuildPersistentServices();
    PlayerData::Instance()->player.level = 1;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(BuildAndRead(), "authored");
    PlayerData::Instance()->player.level = 2;
    std::set<std::string> seen;
    // If the draws are even, sixty of them miss a given entry with odds of (2/3)^60, about 3 in
    // 10^11.
    for (int i = 0; i < 60; ++i) seen.insert(BuildAndRead());
    EXPECT_EQ(seen, (std::set<std::string>{"bg_a", "bg_b", "bg_c"}));
}

}  // namespace
}  // namespace nebrix::testing
