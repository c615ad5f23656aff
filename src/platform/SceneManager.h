// Scenes: builders registered by name (looked up ignoring case). LoadScene switches at the end of
// the frame: every non-persistent object is destroyed, then the builder runs (one build scope).
// LoadSceneAsync runs the scene's preparation steps one per frame, reporting progress 0 to 0.9,
// then switches by itself (progress 1, isDone) when activation is allowed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nebrix::platform {

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    using Step = std::function<void()>;

    // Registration is process-wide; scenes are the same for every engine.
    static void Register(std::string name, Builder build,
                         std::function<std::vector<Step>()> prepare = {});
    static bool Exists(std::string_view name);
    static void ClearRegistry();

    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    const std::string& ActiveSceneName() const { return active_; }
    // Called by the engine at the end of the frame.
    void EndOfFrame();
    // A switch or an asynchronous load is under way.
    bool Busy() const { return !pending_.empty() || async_ != nullptr; }
    // The next end of frame moves a switch on: a pending switch, a load step left, or a load
    // allowed to activate (a load held back by allowSceneActivation waits for the game).
    bool Advancing() const {
        return !pending_.empty() || (async_ && (async_->next < async_->steps.size() ||
                                                async_->op->allowSceneActivation));
    }
    // Switches now (tests, automation and the first scene); drops any load asked for before.
    void SwitchNow(std::string_view name);

private:
    std::string active_;
    std::string pending_;
    struct Async {
        std::string scene;
        std::vector<Step> steps;
        size_t next = 0;
        std::shared_ptr<AsyncOperation> op;
    };
    std::unique_ptr<Async> async_;
};

// Loads a scene on the current engine at the end of the frame.
void LoadScene(std::string_view name);

}  // namespace nebrix::platform
