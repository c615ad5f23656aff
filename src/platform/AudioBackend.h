// AudioBackend: the sound output. Effects play once and overlap; music is one clip at a time.
// The SDL backend mixes for real; RecordingAudio keeps what was asked for (headless and tests).
#pragma once

#include "platform/AudioClip.h"

#include <string>
#include <vector>

namespace nebrix::platform {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
    virtual void PlayMusic(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
};

class RecordingAudio : public AudioBackend {
public:
    struct Entry {
        std::string kind;  // "sound", "music", "music_volume", "music_stop"
        std::string name;
        float volume = 0;
    };
    void PlayOneShot(const AudioClip& clip, float volume) override {
        entries.push_back({"sound", clip.name, volume});
    }
    void PlayMusic(const AudioClip& clip, float volume, bool) override {
        entries.push_back({"music", clip.name, volume});
    }
    void StopMusic() override { entries.push_back({"music_stop", "", 0}); }
    void SetMusicVolume(float volume) override { entries.push_back({"music_volume", "", volume}); }
    std::vector<Entry> entries;
};

}  // namespace nebrix::platform
