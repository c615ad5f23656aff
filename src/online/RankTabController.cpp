/*
 * Moves the ranking popup to the clicked tab by walking buttons and panels as pairs that share an
 * index. The chosen pair is lit and made touchable, and the other pairs are dimmed in the same
 * pass.
 */
#include "online/RankTabController.h"

#include "online/RankTab.h"
#include "platform/CanvasGroup.h"
#include "platform/Debug.h"
#include "platform/Describer.h"

namespace nebrix {

namespace {
// Adds the group when the panel has none, so the scene need not author it; the panel must not be
// null.
platform::CanvasGroup* Group(platform::GameObject* panel) {
    auto* g = panel->GetComponent<platform::CanvasGroup>();
    return g ? g : panel->AddComponent<platform::CanvasGroup>();
}
}  // namespace

void RankTabController::ClickTab(int tab) {
    // A tab needs both a button and a panel: with 3 buttons and 2 panels, tab 2 is refused and the
    // view stays. The sign is tested first because the cast would turn -1 into a huge index.
    if (tab < 0 || static_cast<size_t>(tab) >= listRankTab.size() ||
        static_cast<size_t>(tab) >= rankContent.size()) {
        platform::Debug::LogError("ClickTab: no tab " + std::to_string(tab));
        return;
    }
    for (size_t i = 0; i < listRankTab.size() && i < rankContent.size(); ++i) {
        bool selected = static_cast<int>(i) == tab;
        if (RankTab* t = listRankTab[i].get(); t && t->active) t->active->SetActive(selected);
        platform::GameObject* panel = rankContent[i].get();
        if (!panel) continue;
        // Shown once, a panel has started its board; from then on it only fades in and out.
        if (selected) panel->SetActive(true);
        platform::CanvasGroup* g = Group(panel);
        g->alpha = selected ? 1.f : 0.f;
        // Both flags follow alpha, so that a faded panel does not take touches meant for the
        // visible one.
        g->interactable = selected;
        g->blocksRaycasts = selected;
    }
}

void RankTabController::Describe(platform::Describer& d) {
    d.Op("ClickTab", platform::Operation([this](const platform::CallArgs& a) {
             ClickTab(a.Int(0));
             return nlohmann::json();
         }));
}

}  // namespace nebrix
