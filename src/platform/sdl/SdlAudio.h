// SdlAudio: sound through SDL_mixer: a pool of 16 effect channels and one music channel.
//
// Contract:
// - Frame thread only (apart from its own worker). Clips are made from the content library by
//   clip name on a worker thread, never on the frame: a clip asked for before it is made is
//   made first; an effect asked for too early is skipped, music starts as soon as it is made
//   (unless stopped or replaced meanwhile). Pump() once a frame hands over finished clips.
// - Music tracks are large. Given a MusicSource, music is streamed: a track is opened off the
//   frame thread and made block by block a little ahead of what is heard (SDL_mixer's music
//   hook), never held whole; the two most recently played stay open, so a return to the other
//   scene's track starts at once, from its beginning. Without one, a track is a clip like the
//   effects, and only the two most recently played stay made.
// - Volumes are 0..1. With Sound::Muted, or when no audio device opens, everything is a silent
//   no-op and nothing is synthesized.
#pragma once

#include "platform/AudioBackend.h"

#include <condition_variable>
#include <cstdint>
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

// A music track made as it plays: stereo 16-bit frames at 44100 Hz, looping.
class MusicFeed {
public:
    virtual ~MusicFeed() = default;
    virtual std::size_t LoopFrames() const = 0;
    // The next `frames` frames, interleaved, after the last frame of the loop the first again.
    virtual void Read(int16_t* out, std::size_t frames) = 0;
    // Back to the first frame.
    virtual void Rewind() = 0;
};
// Opens a track by name (slow: called off the frame thread); null when there is no such track.
using MusicSource = std::function<std::unique_ptr<MusicFeed>(const std::string& name)>;

class SdlAudio : public AudioBackend {
public:
    // `prefetch`: clips made in the background right away, in order.
    SdlAudio(Sound mode, ClipSource source, std::vector<std::string> prefetch,
             MusicSource music = nullptr);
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
    // Waits until the streamed track asked for last is playing or known to be missing (tests).
    void WaitForMusic();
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

    // Streamed music. The stream thread fills `ring_` ahead of the music hook, which empties it.
    void StreamLoop();
    static void MusicHook(void* self, uint8_t* stream, int bytes);
    struct OpenFeed {
        std::string name;
        std::unique_ptr<MusicFeed> feed;  // null: no such track
    };
    MusicSource music_;
    std::thread streamer_;
    mutable std::mutex streamMutex_;  // guards everything below
    std::condition_variable streamWake_;
    std::string streamWanted_;       // empty: silence
    uint64_t streamGeneration_ = 0;  // moves on at every change of track
    bool streamLoop_ = true;
    bool streamReady_ = false;  // the wanted track is open and feeding
    bool streamStopping_ = false;
    std::size_t streamLeft_ = 0;  // frames still to make of a track that does not loop
    std::deque<OpenFeed> feeds_;  // most recent first, at most two
    std::vector<int16_t> ring_;   // interleaved frames
    std::size_t ringRead_ = 0, ringFrames_ = 0;
    int streamVolume_ = 128;
};

}  // namespace nebrix::platform::sdl
