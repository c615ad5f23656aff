/*
 * Checks that the social login form puts off choosing its avatar pictures until it is first shown,
 * then keeps the same ones. The fixture installs the picture decoder; the test builds the form,
 * reads the sprite names, shows it, and shows it again after hiding.
 */
#include "screens/SocialLoginForm.h"

#include "content/PictureDecoder.h"
#include "scenes/SocialLoginPanel.h"
#include "support/TestWorld.h"

#include "platform/Pictures.h"

#include <set>
#include <string>
#include <vector>

namespace nebrix::testing {
namespace {

class SocialLoginFormWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        platform::Pictures::SetDecoder(content::DecodePicture);
    }
};

std::vector<std::string> Shown(const SocialLoginForm& form) {
    std::vector<std::string> sprites;
    // A missing image gives an empty name, so positions still match the form's buttons.
    for (const auto& image : form.avatarImages) sprites.push_back(image ? image->sprite : "");
    return sprites;
}

// The pictures are drawn when the form is first shown, not while the start-up scene builds.
TEST_F(SocialLoginFormWorld, ThePictureButtonsShowTheProvidersPicturesOnceShown) {
    BuildSocialLoginForm();
    ASSERT_TRUE(SocialLoginForm::HasInstance());
    SocialLoginForm& form = *SocialLoginForm::Instance();
    for (const std::string& s : Shown(form)) EXPECT_EQ(s, "avatar_default");
    EXPECT_TRUE(form.avatarSprites.empty());

    form.Show({"Solitaire Nebrix", {"profile"}}, [](const SocialFormAnswer&) {});
    std::vector<std::string> first = Shown(form);
    ASSERT_FALSE(first.empty());
    for (const std::string& s : first) EXPECT_NE(platform::Pictures::Find(s), nullptr) << s;
    // A set drops repeats, so equal sizes mean that no two buttons share a sprite name.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), first.size())
        << "two choices show the same picture";

    form.Hide();
    form.Show({"Solitaire Nebrix", {"profile"}}, [](const SocialFormAnswer&) {});
    EXPECT_EQ(Shown(form), first);
}

}  // namespace
}  // namespace nebrix::testing
