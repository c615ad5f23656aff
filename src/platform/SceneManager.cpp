/*
 * Keeps a process-wide table of scene builders and carries out scene changes at the end of a
 * frame. LoadScene only notes a name and LoadSceneAsync only queues steps; EndOfFrame then either
 * switches or runs one step, and both paths finish in SwitchNow, which clears the old objects and
 * calls the builder.
 */
#include "platform/SceneManager.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/EventLog.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace nebrix::platform {
namespace {

struct Entry {
    std::string name;
    SceneManager::Builder build;
    std::function<std::vector<SceneManager::Step>()> prepare;
};

std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> r;
    return r;
}

std::string Fold(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
}

const Entry* Lookup(std::string_view name) {
    auto it = Registry().find(Fold(name));
    return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace

void SceneManager::Register(std::string name, Builder build,
                            std::function<std::vector<Step>()> prepare) {
    std::string key = Fold(name);
    // Registering a name again, in whatever case, replaces the earlier entry.
    Registry()[key] = Entry{std::move(name), std::move(build), std::move(prepare)};
}

bool SceneManager::Exists(std::string_view name) {
    return Lookup(name) != nullptr;
}

void SceneManager::ClearRegistry() {
    Registry().clear();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!Lookup(name)) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded: it is not registered");
        return;
    }
    pending_ = std::string(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    const Entry* e = Lookup(name);
    if (!e) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded: it is not registered");
        // An unknown name still gives a non-null operation, but it stays at progress 0 with isDone
        // false. A load already under way goes on.
        return op;
    }
    async_ = std::make_unique<Async>();
    async_->scene = e->name;
    if (e->prepare) async_->steps = e->prepare();
    async_->op = op;
    return op;
}

void SceneManager::EndOfFrame() {
    // A plain LoadScene goes ahead of an asynchronous load, which SwitchNow then drops.
    if (!pending_.empty()) {
        std::string name = std::move(pending_);
        pending_.clear();
        SwitchNow(name);
        return;
    }
    if (!async_) return;
    Async& a = *async_;
    if (a.next < a.steps.size()) {
        a.steps[a.next++]();
        // Dividing by one more than the step count leaves room for the final 0.9: three steps give
        // 0.225, 0.45 and 0.675, and the next frame end sets 0.9.
        a.op->progress = 0.9f * static_cast<float>(a.next) / static_cast<float>(a.steps.size() + 1);
        return;
    }
    a.op->progress = 0.9f;
    if (!a.op->allowSceneActivation) return;
    // Both are copied out because the reset destroys the Async that `a` refers to.
    auto op = a.op;
    std::string scene = a.scene;
    async_.reset();
    SwitchNow(scene);
    op->progress = 1;
    op->isDone = true;
}

void SceneManager::SwitchNow(std::string_view name) {
    const Entry* e = Lookup(name);
    if (!e) return;
    // Cleared before the builder runs, so a load that the builder itself asks for is kept for a
    // later frame end.
    pending_.clear();
    async_.reset();
    Engine& engine = Engine::Current();
    // Gathered first, so that no root is destroyed while the list is being walked.
    std::vector<GameObject*> doomed;
    for (GameObject* r : engine.Roots())
        if (!r->persistent) doomed.push_back(r);
    engine.DestroyNow(doomed);
    active_ = e->name;
    if (EventLog::IsEnabled()) EventLog::Record({{"type", "scene"}, {"name", active_}});
    Engine::BuildScope scope;
    e->build();
}

void LoadScene(std::string_view name) {
    Engine::Current().scenes().LoadScene(name);
}

}  // namespace nebrix::platform
