/*
 * Lays out what surrounds the Play button on Home: the top bar, two side columns, twinkling stars
 * and a row of planets. Objects are made once, from the constant tables here and the loaded planet
 * bands, and the parts that change later are handed to components through their fields, such as
 * the name and picture to HomeUIController and the locks to Planet. Presses lead to Popup. Drawing
 * follows the order of creation, so the scene builds the stars first, then the map, then the
 * frame.
 */
#include "scenes/HomeFrame.h"

#include "scenes/SceneKit.h"
#include "screens/HomeButtonSlot.h"
#include "screens/HomeUIController.h"
#include "screens/LevelMap.h"
#include "screens/Planet.h"
#include "screens/PlanetBands.h"
#include "screens/PlanetSelect.h"
#include "screens/RotateCirlce.h"
#include "screens/Popup.h"
#include "screens/StarFxHome.h"
#include "screens/TwinkleStar.h"

#include "platform/Engine.h"
#include "platform/ListLayout.h"

#include <cmath>
#include <string>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

namespace {

// One round button of a side column, placed from the canvas centre. The name is also the key given
// to HomeButtonSlot::Find, so a renamed row must be renamed in BuildHomeFrame too.
struct SlotSpec {
    const char* name;
    const char* icon;
    const char* caption;
    float x, y;
    bool shown;  // places whose feature is not built yet stay hidden until it shows them
};

// Retention on the left, where the eye starts; trading and standing on the right.
constexpr SlotSpec kSlots[] = {
    {"Quest", "icon_quest", "Quests", -860, 300, false},
    {"Spin", "icon_spin", "Spin", -860, 140, false},
    {"DailyBonus", "icon_daily", "Daily", -860, -20, false},
    {"TimedBonus", "icon_timed", "Bonus", -860, -180, false},
    {"Rank", "icon_rank", "Ranking", 860, 300, true},
    {"Shop", "icon_shop", "Shop", 860, 140, true},
    {"Bag", "icon_bag", "Bag", 860, -20, true},
    {"Stats", "icon_star", "Stats", 860, -180, true},
    {"Help", "icon_hint", "Rules", 860, -340, true},
};

// Icon and badge hang on the button, caption and button on the place, so switching the place off
// hides the whole slot. The component is filled in before that happens, so a hidden slot is
// complete and only needs its place activated.
HomeButtonSlot* AddSlot(GameObject* canvas, const SlotSpec& s) {
    GameObject* place = Node(std::string("Slot") + s.name, canvas, s.x, s.y, 150, 160);
    platform::Button* button =
        AddButton(std::string("Button") + s.name, place, "button_round", "", 0, 12, 120, 120);
    AddImage("Icon", button->gameObject(), s.icon, 0, 0, 80, 80)->raycastTarget = false;
    platform::Text* caption = AddLabel("Caption", place, s.caption, 26, 0, -66, 150, 34);
    caption->bold = true;
    platform::Image* badge = AddImage("Badge", button->gameObject(), "badge", 42, 42, 44, 44);
    badge->raycastTarget = false;
    platform::Text* count = AddLabel("Count", badge->gameObject(), "", 24, 0, 1, 44, 44);
    count->bold = true;
    // The count is still empty here, so the badge stays off; the slot's fields give access to
    // both.
    badge->gameObject()->SetActive(false);
    auto* slot = place->AddComponent<HomeButtonSlot>();
    slot->slotName = s.name;
    slot->button = button;
    slot->badge = badge->gameObject();
    slot->badgeTxt = count;
    place->SetActive(s.shown);
    return slot;
}

// A band runs from first up to, but not including, next, so the last level shown is next - 1.
// Bands 1 to 6 read "1 - 5", a band from 5 to 6 reads "5", and a band whose next still has its
// default value has no end: from 40 it reads "40+".
std::string BandCaption(const PlanetBand& b) {
    if (b.next == PlanetBand{}.next) return std::to_string(b.first) + "+";
    if (b.next - 1 == b.first) return std::to_string(b.first);
    return std::to_string(b.first) + " - " + std::to_string(b.next - 1);
}

// Number of planet pictures; map_planet_1 up to map_planet_11 must exist as sprites.
constexpr int kPlanetLooks = 11;
// Nodes stand edge to edge, so 380 is also the distance between planet centres, which leaves 120
// between two planets of 260.
constexpr float kNodeW = 380, kPlanetSize = 260;
// The slots' buttons are 120 wide around x = 860 and so begin at 800; the map stops 10 units
// before them.
constexpr float kMapHalfWidth = 790;

// Height of planet i above the middle of the row, a wave within 95 either way: 0 for the first,
// about 92 for the second, 49 for the third and -65 for the fourth. It depends on the index alone,
// so a node can work out where its neighbour's planet will be.
float NodeLift(size_t i) {
    return 95.f * std::sin(float(i) * 1.3f);
}

}  // namespace

// AvatarDefault is read at once for the picture, so it must be set on `home` before this call. The
// scene makes its popup layer later, which is why the handlers take the Popup as an argument and
// capture nothing.
void BuildHomeFrame(GameObject* canvas, HomeUIController* home) {
    // Drawn over the map and under the buttons; the right one is the left one mirrored.
    AddImage("ShadeLeft", canvas, "column_shade", -840, 0, 240, 1080)->raycastTarget = false;
    platform::Image* right = AddImage("ShadeRight", canvas, "column_shade", 840, 0, 240, 1080);
    right->raycastTarget = false;
    right->gameObject()->localScale = {-1, 1, 1};
    platform::Image* avatar = AddImage("Avatar", canvas, home->AvatarDefault, -870, 470, 100, 100);
    avatar->raycastTarget = false;
    platform::Text* name = AddLabel("PlayerName", canvas, "", 34, -640, 470, 320, 60);
    name->bold = true;
    name->align = platform::TextAlign::Left;
    home->avatarImg = avatar;
    home->playerNameTxt = name;

    AddCounter(canvas, "Gold", "icon_gold", DataType::Gold, -230);
    AddCounter(canvas, "Crystal", "icon_crystal", DataType::Crystal, 120);

    platform::Button* settings =
        AddButton("ButtonSetting", canvas, "button_round", "", 870, 470, 110, 110);
    AddImage("Icon", settings->gameObject(), "icon_settings", 0, 0, 70, 70)->raycastTarget = false;
    Bind<Popup>(settings, [](Popup* p) { p->OpenPopup(PopupName::SETTING); });

    for (const SlotSpec& s : kSlots) AddSlot(canvas, s);
    // These lookups need the slots made by the loop above, and their results are used unchecked,
    // so each name must match a row of kSlots. The slots that start hidden get no action here.
    Bind<Popup>(HomeButtonSlot::Find("Rank")->button.get(),
                [](Popup* p) { p->OpenPopup(PopupName::RANK); });
    Bind<Popup>(HomeButtonSlot::Find("Shop")->button.get(),
                [](Popup* p) { p->OpenShop(ShopTab::SALE); });
    Bind<Popup>(HomeButtonSlot::Find("Bag")->button.get(),
                [](Popup* p) { p->OpenPopup(PopupName::BAG); });
    Bind<Popup>(HomeButtonSlot::Find("Stats")->button.get(),
                [](Popup* p) { p->OpenPopup(PopupName::STATISTICS); });
    Bind<Popup>(HomeButtonSlot::Find("Help")->button.get(),
                [](Popup* p) { p->OpenPopup(PopupName::HELP); });
}

void BuildStarFx(GameObject* canvas) {
    // Spots of sky between the frame and the map where a twinkle reads well.
    constexpr float kAt[][2] = {{-520, 400}, {-300, 330},  {-80, 410},   {250, 360},
                                {700, 330},  {-640, -300}, {-300, -250}, {330, -280},
                                {640, -330}, {-720, 120},  {560, 80},    {80, -230}};
    GameObject* root = Node("StarFxHome", canvas, 0, 0, 0, 0);
    auto* fx = root->AddComponent<StarFxHome>();
    int n = 0;
    for (const auto& at : kAt) {
        platform::Image* star =
            AddImage("Star" + std::to_string(++n), root, "star_small", at[0], at[1], 46, 46);
        star->raycastTarget = false;
        star->gameObject()->AddComponent<TwinkleStar>();
        // Stars start switched off; StarFxHome reaches them through the fxStar list.
        star->gameObject()->SetActive(false);
        fx->fxStar.emplace_back(star->gameObject());
    }
}

// Makes one node per band, in config order, and returns the root; with no bands the row is simply
// empty. Each node carries its own trail, planet, marker and caption, all raised by the same lift.
GameObject* BuildLevelMap(GameObject* canvas) {
    const PlanetBands bands = LoadPlanetBands();
    // The view ends short of the two button columns, so a planet scrolled past them is cut at
    // its edge instead of showing behind their labels; the ends keep their old places.
    GameObject* root = Node("LevelMap", canvas, 0, 30, 2 * kMapHalfWidth, 600);
    auto* row = root->AddComponent<platform::ListLayout>();
    row->vertical = false;
    row->spacing = 0;
    // Comes to 30: the view begins 170 in from the edge of the 1920-wide canvas, so the first node
    // starts 200 from that edge.
    row->padding = 200 - (960 - kMapHalfWidth);
    auto* map = root->AddComponent<LevelMap>();
    map->row = row;
    for (size_t i = 0; i < bands.bands.size(); ++i) {
        const PlanetBand& band = bands.bands[i];
        GameObject* node = Node("Band" + std::to_string(i + 1), root, 0, 0, kNodeW, 600);
        const float lift = NodeLift(i);
        // The trail to the next planet, drawn first so planets sit on it.
        if (i + 1 < bands.bands.size()) {
            const float toLift = NodeLift(i + 1);
            for (int k = 1; k <= 5; ++k) {
                // Sixths of the way to the next planet, leaving out both centres: the dots stand
                // at x of about 63, 127, 190, 253 and 317, with the height moving evenly from this
                // lift to the next.
                float t = float(k) / 6.f;
                float x = kNodeW * t, y = lift + (toLift - lift) * t;
                AddImage("Dot" + std::to_string(k), node, "map_dot", x, y, 22, 22)->raycastTarget =
                    false;
            }
        }
        platform::Image* glow = AddImage("Glow", node, "map_glow", 0, lift, 330, 330);
        glow->raycastTarget = false;
        glow->color = platform::Color::Rgb255(150, 200, 255, 140);
        // Looks repeat after eleven bands: index 10 uses map_planet_11 and index 11 starts again
        // at map_planet_1.
        const std::string look = "map_planet_" + std::to_string(int(i % kPlanetLooks) + 1);
        platform::Button* button =
            AddButton("Planet", node, look, "", 0, lift, kPlanetSize, kPlanetSize);
        auto* planet = button->gameObject()->AddComponent<Planet>();
        planet->minStarRequire = band.first;
        // One past the band's last level, as in BandCaption; PlanetSelect below gets the same open
        // end.
        planet->maxStarRequire = band.next;
        planet->activeFx = glow->gameObject();
        platform::Image* lock = AddImage("Lock", button->gameObject(), "map_lock", 0, 0, 110, 110);
        lock->raycastTarget = false;
        planet->lockObj = lock->gameObject();
        // "You are here": moons circling the planet on a still orbit, the rocket above it.
        GameObject* here = Node("Here", node, 0, 0, 0, 0);
        AddImage("Orbit", here, "map_orbit", 0, lift, 300, 300)->raycastTarget = false;
        // The moons' parent sits on the planet's centre, so turning it carries them round the
        // planet. Both are about 135 from that centre, (-110, -78) included, and so share one
        // circle.
        GameObject* moons = Node("Moons", here, 0, lift, 0, 0);
        moons->AddComponent<RotateCirlce>()->speed = 8;
        AddImage("Moon1", moons, "map_moon", 0, 135, 30, 30)->raycastTarget = false;
        AddImage("Moon2", moons, "map_moon", -110, -78, 20, 20)->raycastTarget = false;
        platform::Image* marker = AddImage("Marker", here, "map_marker", 0, lift + 170, 96, 112);
        marker->raycastTarget = false;
        // Sits on the node and not on the planet's button, and holds the whole "here" group, so
        // orbit, moons and marker are switched together.
        auto* select = node->AddComponent<PlanetSelect>();
        select->minLevel = band.first;
        select->maxLevel = band.next;
        select->plant = here;
        platform::Text* caption =
            AddLabel("Levels", node, BandCaption(band), 32, 0, lift - 160, 300, 44);
        caption->bold = true;
        // Every level is played from the level-select popup: a planet leads there.
        Bind<Popup>(button, [](Popup* p) { p->OpenPopup(PopupName::SELECTLEVEL); });
        map->planets.emplace_back(planet);
    }
    return root;
}

}  // namespace nebrix
