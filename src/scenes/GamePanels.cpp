/*
 * Builds the panels that end or interrupt a level: win, lose and out of moves. BuildWinLose and
 * BuildOutOfMove create the hidden roots and store each one in GameUIController next to a call
 * that fills it. The Fill functions run on that call, so the controller has to make a panel before
 * showing it. Win and lose share the figures block and the end buttons; presses go back to
 * GameUIController, or to GameController for the offers of more cards.
 */
#include "scenes/GamePanels.h"

#include "board/AddMoreCard.h"
#include "board/GameController.h"
#include "board/GameUIController.h"
#include "board/WinLose.h"
#include "scenes/DeferredPopups.h"
#include "scenes/SceneKit.h"
#include "screens/ConfettiBurst.h"
#include "screens/HideWhileShown.h"
#include "screens/OpenAnim.h"

#include <string>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

namespace {

// The figures block of the win and lose panels: captions on the left, numbers on the right, the
// total set apart below a rule.
WinLose* AddFigures(GameObject* panel, float y) {
    platform::Image* inset = AddImage("Figures", panel, "panel_small", 0, y, 560, 310);
    inset->raycastTarget = false;
    GameObject* box = inset->gameObject();
    // WinLose goes on the panel, not on the inset box, and collects references to the value labels
    // made in the loop.
    auto* figures = panel->AddComponent<WinLose>();
    const char* names[] = {"LEVEL", "TIME", "GOLD", "BONUS", "TOTAL"};
    // Names and fields run in parallel: entry i of one belongs to entry i of the other. The loop's
    // count of 5 and the test for TOTAL at index 4 depend on this order too.
    platform::Ref<platform::Text>* fields[] = {&figures->levelTxt, &figures->timeTxt,
                                               &figures->goldTxt, &figures->goldBonusTxt,
                                               &figures->totalGoldTxt};
    const platform::Color caption = platform::Color::Rgb255(170, 200, 255);
    const platform::Color gold = platform::Color::Rgb255(255, 214, 64);
    for (int i = 0; i < 5; ++i) {
        bool total = i == 4;
        // Rows are 52 apart: 112, 60, 8 and -44. TOTAL drops a further 14, to -110, which makes
        // room for the rule.
        float rowY = 112 - 52 * i - (total ? 14 : 0);
        platform::Text* name =
            AddLabel(std::string(names[i]) + "Caption", box, names[i], 34, -125, rowY, 240, 48);
        name->align = platform::TextAlign::Left;
        name->color = total ? gold : caption;
        name->bold = total;
        platform::Text* value = AddLabel(names[i], box, "0", total ? 40 : 36, 125, rowY, 240, 48);
        value->bold = true;
        value->align = platform::TextAlign::Right;
        if (total) value->color = gold;
        *fields[i] = value;
    }
    // At -83 the line falls in the gap between BONUS, whose label ends at -68, and TOTAL, whose
    // label begins at -86.
    platform::Image* rule = AddImage("Rule", box, "", 0, -83, 500, 3);
    rule->color = platform::Color{0.6f, 0.7f, 1.f, 0.35f};
    rule->raycastTarget = false;
    return figures;
}

// Next takes the eye; Home and Replay sit side by side beneath it.
void AddEndButtons(GameObject* panel, float y, bool next) {
    // With `next`, the green Next button stands at y and the other two go 110 lower; the win
    // panel's -230 puts them at -340. Without it they take y themselves, and Replay becomes the
    // green button.
    if (next) {
        platform::Button* button =
            AddButton("ButtonNext", panel, "button_green", "NEXT", 0, y, 340, 100);
        button->focusDefault = true;
        Bind<GameUIController>(button, [](GameUIController* c) { c->ClickButtonNext(); });
    }
    float row = next ? y - 110 : y;
    platform::Button* home = AddButton("ButtonHome", panel, "button_blue", "", -150, row, 260, 88);
    AddImage("Icon", home->gameObject(), "icon_home", -80, 0, 52, 52)->raycastTarget = false;
    AddLabel("Caption", home->gameObject(), "HOME", 38, 30, 0, 160, 60)->bold = true;
    Bind<GameUIController>(home, [](GameUIController* c) { c->LoadHome(); });
    platform::Button* replay = AddButton(
        "ButtonReplay", panel, next ? "button_blue" : "button_green", "", 150, row, 260, 88);
    AddImage("Icon", replay->gameObject(), "icon_replay", -86, 0, 52, 52)->raycastTarget = false;
    AddLabel("Caption", replay->gameObject(), "REPLAY", 38, 28, 0, 170, 60)->bold = true;
    // Next has already claimed the default focus when it exists, so Replay takes it only when
    // there is no Next. Each panel thus has one default.
    replay->focusDefault = !next;
    Bind<GameUIController>(replay, [](GameUIController* c) { c->Replay(); });
}

// The confetti falls between the dimmed table and the win panel, so it never hides a figure.
void AddConfetti(GameObject* winRoot, GameUIController* ui) {
    GameObject* confetti = Node("FxConfeti", winRoot, 0, 0, 0, 0);
    // FillWin calls this after the panel exists, so the new node would draw on top of it. Index 0
    // puts it beneath the panel, while the dim, being on the root itself, stays behind both.
    confetti->SetSiblingIndex(0);
    const platform::Color colours[] = {{1.f, 0.82f, 0.25f, 1},
                                       {0.35f, 0.85f, 1.f, 1},
                                       {1.f, 0.4f, 0.7f, 1},
                                       {0.55f, 1.f, 0.5f, 1},
                                       {0.75f, 0.55f, 1.f, 1}};
    for (int i = 0; i < 48; ++i) {
        // The remainders scatter the pieces without a random source, so the pattern is the same
        // each time. Piece 0 starts at (-900, 300), piece 1 at (-511, 511), and piece 5 wraps
        // round to x = -900 + 1945 % 1800 = -755. The x stays within -900 to 899 and the y within
        // 300 to 779.
        float x = -900 + static_cast<float>((i * 389) % 1800);
        float y = 300 + static_cast<float>((i * 211) % 480);
        platform::Image* piece = AddImage("Piece", confetti, "confetti", x, y, 26, 16);
        piece->color = colours[i % 5];
        piece->raycastTarget = false;
        piece->gameObject()->localEulerAngles.z = static_cast<float>((i * 53) % 360);
    }
    confetti->AddComponent<ConfettiBurst>();
    confetti->SetActive(false);
    // The confetti has its own hidden state, so showing the win panel does not start it; the
    // controller has to activate this node as well.
    ui->fxConfeti = confetti;
}

// Fills the win root: dim, panel, ribbon, stars, figures, buttons and confetti. It appends to
// listStars, so it must run only once per controller; a second run would add three more stars.
void FillWin(GameObject* root, GameUIController* ui) {
    DimOn(root);
    GameObject* w = AddImage("Panel", root, "panel", 0, 0, 760, 800)->gameObject();
    w->AddComponent<OpenAnim>();
    AddRibbon(w, "LEVEL COMPLETE", 390, 720);
    // Empty stars mark the three places; the earned ones pop in over them one after another.
    const float starX[] = {-160, 0, 160}, starY[] = {235, 260, 235}, starS[] = {130, 160, 130};
    // The empty stars are all made first, so each earned star, at the same place and size, draws
    // over its empty one.
    for (int i = 0; i < 3; ++i)
        AddImage("StarEmpty" + std::to_string(i + 1), w, "icon_star_empty", starX[i], starY[i],
                 starS[i], starS[i])
            ->raycastTarget = false;
    for (int i = 0; i < 3; ++i) {
        platform::Image* img = AddImage("Star" + std::to_string(i + 1), w, "icon_star", starX[i],
                                        starY[i], starS[i], starS[i]);
        img->raycastTarget = false;
        GameObject* star = img->gameObject();
        // The stars get base times of 0.3, 0.45 and 0.6 from left to right, which staggers them.
        // Each is hidden and listed in the same order, so the first entries of listStars are the
        // leftmost stars.
        star->AddComponent<OpenAnim>()->baseTime = 0.3f + 0.15f * float(i);
        star->SetActive(false);
        ui->listStars.push_back(star);
    }
    AddFigures(w, -10);
    AddEndButtons(w, -230, true);
    AddConfetti(root, ui);
}

// Stores nothing in the controller, so unlike the other fillers it takes no GameUIController and
// goes to DeferPart directly.
void FillLose(GameObject* root) {
    DimOn(root);
    GameObject* l = AddImage("Panel", root, "panel", 0, 0, 760, 640)->gameObject();
    l->AddComponent<OpenAnim>();
    AddRibbon(l, "LEVEL FAILED", 310, 660, platform::Color::Rgb255(255, 150, 170));
    AddFigures(l, 60);
    AddEndButtons(l, -210, false);
}

// The root itself becomes the panel here: the image goes on `p`, which already has its size and
// place from BuildOutOfMove. No dim is added, so the table around the panel stays uncovered.
void FillOutOfMove(GameObject* p, GameUIController* ui) {
    ImageOn(p, "panel");
    p->AddComponent<OpenAnim>();
    platform::Text* title = AddLabel("Title", p, "OUT OF MOVES", 44, 0, 112, 600, 60);
    title->bold = true;
    title->color = platform::Color::Rgb255(255, 214, 64);

    platform::Button* buy =
        AddButton("ButtonAddMoreCard", p, "button_green", "", -152, 4, 290, 132);
    GameObject* b = buy->gameObject();
    AddLabel("Caption", b, "+3 CARDS", 36, 0, 36, 270, 46)->bold = true;
    auto* display = b->AddComponent<AddMoreCard>();
    AddImage("GoldIcon", b, "icon_gold", -92, -16, 38, 38)->raycastTarget = false;
    platform::Text* price = AddLabel("Gold", b, "500", 32, -10, -16, 120, 40);
    price->bold = true;
    price->align = platform::TextAlign::Left;
    // Moves the price clear of the coin. The icon ends at -92 + 19 = -73, and the left-aligned
    // label, 120 wide around -2, begins at -62.
    price->gameObject()->localPosition.x = -2;
    // The "500" and "3" are starting texts. AddMoreCard gets both labels, so price and remaining
    // uses can be changed without searching the button's children.
    display->goldTxt = price;
    platform::Text* times = AddLabel("Times", b, "3", 24, 88, -16, 40, 34);
    times->bold = true;
    display->timesTxt = times;
    AddLabel("TimesCaption", b, "LEFT", 18, 88, -42, 60, 22);
    buy->focusDefault = true;
    Bind<GameController>(buy, [](GameController* c) { c->ClickButtonAddMoreCard(); });
    ui->buttonAddMoreCard = b;

    platform::Button* video = AddButton("ButtonWatchAds", p, "button_blue", "", 152, 4, 290, 132);
    AddLabel("Caption", video->gameObject(), "+10 CARDS", 36, 0, 36, 270, 46)->bold = true;
    AddLabel("Note", video->gameObject(), "WATCH A VIDEO", 26, 0, -18, 270, 40);
    Bind<GameController>(video, [](GameController* c) { c->ClickButtonWatchAdsToGet10Card(); });
    // Giving up: home, or the same level afresh.
    Bind<GameUIController>(AddButton("ButtonGiveUp", p, "button_red", "HOME", -120, -104, 220, 64),
                           [](GameUIController* c) { c->LoadHome(); });
    Bind<GameUIController>(
        AddButton("ButtonReplay", p, "button_blue", "REPLAY", 120, -104, 220, 64),
        [](GameUIController* c) { c->Replay(); });
    // Closing goes back to the table: a face-up card may still fit, and the panel may lie on it.
    Bind<GameUIController>(AddButton("ButtonClose", p, "button_red", "X", 292, 128, 72, 72),
                           [](GameUIController* c) { c->ClickCloseOutOfMove(); });
    // The hint button lies just under the panel's left edge; with no move left it has nothing
    // to point at.
    if (GameObject* hint = p->parent() ? p->parent()->Find("ButtonHint") : nullptr)
        p->AddComponent<HideWhileShown>()->targets.emplace_back(hint);
}

// Fills a deferred panel for the controller, if it is still there.
PartFiller ForUi(GameUIController* ui, void (*fill)(GameObject*, GameUIController*)) {
    // The panel may be filled long after the scene was built, so the controller is kept as a Ref
    // and tested at that moment. If it is gone, the root stays empty.
    platform::Ref<GameUIController> owner(ui);
    return [owner, fill](GameObject* root) {
        if (owner) fill(root, owner.get());
    };
}

}  // namespace

// Creates both roots now, in the order win then lose, which fixes their place in the HUD's drawing
// order; their contents come later.
void BuildWinLose(GameObject* hud, GameUIController* ui) {
    GameObject* win = DimNode("WinPopup", hud);
    ui->winPopup = win;
    ui->makeWinPopup = DeferPart(win, ForUi(ui, FillWin));
    GameObject* lose = DimNode("LosePopup", hud);
    ui->losePopup = lose;
    ui->makeLosePopup = DeferPart(lose, FillLose);
}

// The panel's node gets its final size and place here, since FillOutOfMove places its children
// from this centre. The tab is built at once rather than deferred, and hidden; it lies at the far
// left, clear of the panel, which spans x from 280 to 920.
void BuildOutOfMove(GameObject* hud, GameUIController* ui) {
    GameObject* panel = Node("OutOfMove", hud, 600, -320, 640, 310);
    ui->outOfMove = panel;
    ui->makeOutOfMove = DeferPart(panel, ForUi(ui, FillOutOfMove));

    // Where the empty stack lies, the closed panel can be opened again.
    platform::Button* tab =
        AddButton("ButtonOutOfMoveTab", hud, "button_green", "", -650, -330, 200, 96);
    AddLabel("Caption", tab->gameObject(), "+ CARDS", 34, 0, 0, 190, 50)->bold = true;
    Bind<GameUIController>(tab, [](GameUIController* c) { c->OpenOutOfMove(); });
    tab->gameObject()->SetActive(false);
    ui->outOfMoveTab = tab->gameObject();
}

}  // namespace nebrix
