// SdlAudio: sound through SDL_mixer: a pool of 16 effect channels and one music channel.
//
// Contract:
// - Frame thread only (apart from its own worker). Clips are made from the content library by
//   clip name on a worker thread, never on the frame: a clip asked for before it is made is
//   made first; an effect asked for too early is skipped, music starts as soon as it is made
//   (unless stopped or replaced meanwhile). Pump() once a frame hands over finished clips.
// - Music tracks are large: only the two most recently played stay made (a return to the other
//   scene's track starts at once); an older one is freed and made again when asked for.
// - Volumes are 0..1. With Sound::Muted, or when no audio device opens, everything is a silent
//   no-op and nothing is synthesized.
#pragma once

#include "platform/AudioBackend.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace nebrix::platform::sdl {

enum class Sound { On, Muted };

// Stereo 16-bit samples at 44100 Hz, interleaved; empty when the name is unknown.
struct ClipSamples {
    int channels = 2;
    std::vector<int16_t> samples;
};
// The game's clips come from the app (app/ContentSources.h); tests hand in their own.
using ClipSource = std::function<ClipSamples(const std::string& name)>;

class SdlAudio : public AudioBackend {
public:
    // `prefetch`: clips made in the background right away, in order.
    SdlAudio(Sound mode, ClipSource source, std::vector<std::string> prefetch);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool active() const { return open_; }

    void PlayOneShot(const AudioClip& clip, float volume) override;
    void PlayMusic(const AudioClip& clip, float volume, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;

    void Pump();
    // Waits until the named clips are made (tests).
    void WaitForClips(const std::vector<std::string>& names);
    bool MusicPlaying() const;
    std::string MusicName() const { return musicName_; }

private:
    struct Clip {
        std::vector<int16_t> samples;  // stereo; owned here, the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* Ready(const std::string& name);  // null when not made (yet)
    void Request(const std::string& name);
    void WorkerLoop();
    void StartMusic(Mix_Chunk* chunk);
    void KeepRecentMusic(const std::string& name);

    bool open_ = false;
    ClipSource source_;
    std::map<std::string, std::unique_ptr<Clip>> clips_;  // frame thread; chunk null: unknown name

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    std::set<std::string> queued_;
    std::map<std::string, ClipSamples> made_;
    bool stopping_ = false;
    std::thread worker_;

    std::deque<std::string> recentMusic_;  // most recent first
    std::string musicName_;
    float musicVolume_ = 1;
    bool musicLoop_ = true;
    bool musicPending_ = false;
};

}  // namespace nebrix::platform::sdl
