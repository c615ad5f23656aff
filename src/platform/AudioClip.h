// AudioClip: a named sound. The name is what automation reports ("WrongCard", "Streak3"); the tag
// groups music ("home", "game"). The samples are made by the content library when a real audio
// backend first needs them, so headless runs never synthesize.
#pragma once

#include <memory>
#include <string>

namespace nebrix::platform {

struct AudioClip {
    std::string name;
    std::string tag;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeClip(std::string name, std::string tag = {}) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), std::move(tag)});
}

}  // namespace nebrix::platform
