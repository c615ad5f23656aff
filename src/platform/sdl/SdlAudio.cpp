/*
 * Plays sound through SDL_mixer while keeping slow synthesis off the frame thread. A worker thread
 * takes names from queue_ and leaves their samples in made_; Pump, on the frame thread, turns
 * those into chunks in clips_ for effects and clip music to play. Given a music source, a second
 * thread fills ring_ ahead of MusicHook, which drains it. mutex_ guards the hand-over of clips,
 * streamMutex_ the ring and the wanted track. The threads start once the device is open, and the
 * destructor joins them before it frees chunks and closes the device.
 */
#include "platform/sdl/SdlAudio.h"

#include "platform/Debug.h"
#include "platform/sdl/Window.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nebrix::platform::sdl {
namespace {

// Kept outside kEffectGroup, so the search for the oldest effect to cut can't land on the music.
constexpr int kMusicChannel = 0;
constexpr int kEffectChannels = 16;
constexpr int kEffectGroup = 1;
// Streamed music is made 0.19 to 0.37 s ahead of what is heard, in blocks of 0.19 s: few wakes.
constexpr std::size_t kRingFrames = 16384;
// Half the ring: from full, a block fits again once 8192 of the 16384 frames are played, which
// leaves the other 8192 to cover the time it takes to make.
constexpr std::size_t kMakeFrames = 8192;

// Clamps, then maps to SDL_mixer's 0..128: 0.5 gives 64 and 1.5 gives 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

// music_ is set only once the device is open, so elsewhere a non-empty music_ also means that
// streaming runs.
SdlAudio::SdlAudio(Sound mode, ClipSource source, std::vector<std::string> prefetch,
                   MusicSource music)
    : source_(std::move(source)) {
    if (mode == Sound::Muted) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No sound: ") + SDL_GetError());
        return;
    }
    // No changes allowed: SDL converts, so the synthesized 44100 Hz stereo plays as made.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Debug::LogWarning(std::string("No sound: ") + Mix_GetError());
        // Balances the init above, since the destructor returns early while open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kEffectChannels + 1);
    Mix_ReserveChannels(1);  // channel 0 is the music's
    Mix_GroupChannels(1, kEffectChannels, kEffectGroup);
    // Needs no lock, as the worker starts below. queued_ drops a name listed twice.
    for (auto& n : prefetch)
        if (queued_.insert(n).second) queue_.push_back(n);
    worker_ = std::thread([this] { WorkerLoop(); });
    if (music) {
        // Source and ring must be in place before the streamer and the hook start: both index the
        // ring without checking its size.
        music_ = std::move(music);
        ring_.resize(2 * kRingFrames);
        streamer_ = std::thread([this] { StreamLoop(); });
        Mix_HookMusic(&SdlAudio::MusicHook, this);
    }
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    if (music_) {
        Mix_HookMusic(nullptr, nullptr);  // waits for the hook to return
        {
            std::lock_guard lock(streamMutex_);
            streamStopping_ = true;
        }
        streamWake_.notify_all();
        streamer_.join();
    }
    // Chunks point into the clips' own sample vectors, so playback must end before those go;
    // Mix_FreeChunk releases just the chunk.
    Mix_HaltChannel(-1);
    for (auto& [name, c] : clips_)
        if (c->chunk) Mix_FreeChunk(c->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::WorkerLoop() {
    for (;;) {
        std::string name;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            name = queue_.front();
            queue_.pop_front();
        }
        // Runs unlocked, so Request and Pump don't wait for synthesis. Without a source the clip
        // is empty, which Pump reports as missing.
        ClipSamples made = source_ ? source_(name) : ClipSamples{};
#if defined(__GLIBC__)
        // A music track's synthesis frees far more than it keeps; hand that back to the system
        // instead of leaving it in this thread's heap.
        malloc_trim(0);
#endif
        {
            std::lock_guard lock(mutex_);
            made_[name] = std::move(made);
        }
        wake_.notify_all();
        // A window asleep until its next frame hands the clip over now (music waits for it).
        SDL_Event wake{};
        wake.type = Window::WakeEventType();
        SDL_PushEvent(&wake);
    }
}

// A name still queued moves to the front: with A, B, C queued, asking for C gives C, A, B.
void SdlAudio::Request(const std::string& name) {
    {
        std::lock_guard lock(mutex_);
        auto it = std::find(queue_.begin(), queue_.end(), name);
        if (it != queue_.end())
            queue_.erase(it);
        else if (!queued_.insert(name).second)
            return;               // being made or made already
        queue_.push_front(name);  // what is wanted now goes before the prefetch
    }
    wake_.notify_all();
}

void SdlAudio::Pump() {
    if (!open_) return;
    std::map<std::string, ClipSamples> made;
    {
        // Swapped out under a short lock, so building chunks doesn't hold up the worker.
        std::lock_guard lock(mutex_);
        made.swap(made_);
    }
    for (auto& [name, pcm] : made) {
        auto clip = std::make_unique<Clip>();
        // Raw chunks must already have the device's format, so mono is doubled: 5, 7 becomes 5, 5,
        // 7, 7. Another channel count leaves the clip empty.
        if (pcm.channels == 1) {
            clip->samples.reserve(pcm.samples.size() * 2);
            for (int16_t s : pcm.samples) clip->samples.insert(clip->samples.end(), {s, s});
        } else if (pcm.channels == 2) {
            clip->samples = std::move(pcm.samples);
        }
        if (clip->samples.empty()) {
            Debug::LogWarning("Sound '" + name + "' is not in the content library");
        } else {
            // The chunk borrows the vector's memory, so the samples must not change or move while
            // it lives.
            clip->chunk =
                Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                  static_cast<Uint32>(clip->samples.size() * sizeof(int16_t)));
        }
        // Stored even without a chunk: the entry marks the name as missing, so playing it again
        // doesn't request it again.
        clips_[name] = std::move(clip);
    }
    if (musicPending_) {
        if (Mix_Chunk* c = Ready(musicName_)) StartMusic(c);
    }
}

Mix_Chunk* SdlAudio::Ready(const std::string& name) {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second->chunk;
}

void SdlAudio::PlayOneShot(const AudioClip& clip, float volume) {
    if (!open_) return;
    Pump();
    Mix_Chunk* c = Ready(clip.name);
    if (!c) {
        if (!clips_.count(clip.name)) Request(clip.name);
        return;
    }
    // Takes the lowest free channel. Mix_GroupOldest gives -1 when no effect is playing any more,
    // which can happen if the pool drains between the two looks.
    int channel = -1;
    for (int ch = 1; ch <= kEffectChannels && channel < 0; ++ch)
        if (!Mix_Playing(ch)) channel = ch;
    if (channel < 0) channel = Mix_GroupOldest(kEffectGroup);  // the pool is full: cut the oldest
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, c, 0);
}

void SdlAudio::StartMusic(Mix_Chunk* chunk) {
    // Cleared so that the next Pump doesn't start the track over.
    musicPending_ = false;
    Mix_HaltChannel(kMusicChannel);
    Mix_Volume(kMusicChannel, MixVolume(musicVolume_));
    Mix_PlayChannel(kMusicChannel, chunk, musicLoop_ ? -1 : 0);
}

// With B, A listed, playing C gives C, B, A and frees A.
void SdlAudio::KeepRecentMusic(const std::string& name) {
    recentMusic_.erase(std::remove(recentMusic_.begin(), recentMusic_.end(), name),
                       recentMusic_.end());
    recentMusic_.push_front(name);
    while (recentMusic_.size() > 2) {
        std::string old = recentMusic_.back();
        recentMusic_.pop_back();
        auto it = clips_.find(old);
        if (it == clips_.end() || !it->second->chunk) continue;
        Mix_FreeChunk(it->second->chunk);  // not on the music channel: `name` replaces it
        clips_.erase(it);
        std::lock_guard lock(mutex_);
        // Forgotten here too, or Request would take the freed clip for one already made and ignore
        // it.
        queued_.erase(old);
    }
}

void SdlAudio::PlayMusic(const AudioClip& clip, float volume, bool loop) {
    if (!open_) return;
    if (music_) {
        musicName_ = clip.name;
        musicVolume_ = volume;
        musicLoop_ = loop;
        {
            // The new generation makes the streamer discard a block it is still making, and the
            // emptied ring silences the old track at once. Asking for the same name again restarts
            // it.
            std::lock_guard lock(streamMutex_);
            streamWanted_ = clip.name;
            ++streamGeneration_;
            streamReady_ = false;
            streamLoop_ = loop;
            streamVolume_ = MixVolume(volume);
            ringRead_ = ringFrames_ = 0;
        }
        streamWake_.notify_all();
        return;
    }
    // Collects a clip finished since the last frame, so it can start in this call.
    Pump();
    KeepRecentMusic(clip.name);
    musicName_ = clip.name;
    musicVolume_ = volume;
    musicLoop_ = loop;
    if (Mix_Chunk* c = Ready(clip.name)) {
        StartMusic(c);
        return;
    }
    Mix_HaltChannel(kMusicChannel);
    if (clips_.count(clip.name)) return;  // known to be missing
    musicPending_ = true;
    Request(clip.name);
}

void SdlAudio::StopMusic() {
    if (!open_) return;
    if (music_) {
        std::lock_guard lock(streamMutex_);
        // No wake is needed: with no track wanted, the streamer would go on waiting.
        streamWanted_.clear();
        ++streamGeneration_;
        streamReady_ = false;
        ringRead_ = ringFrames_ = 0;
        return;
    }
    musicPending_ = false;
    Mix_HaltChannel(kMusicChannel);
}

void SdlAudio::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    if (music_) {
        // The hook applies the volume as it copies, so samples already in the ring follow the
        // change too.
        std::lock_guard lock(streamMutex_);
        streamVolume_ = MixVolume(volume);
        return;
    }
    if (open_) Mix_Volume(kMusicChannel, MixVolume(volume));
}

bool SdlAudio::MusicPlaying() const {
    if (open_ && music_) {
        // A track that doesn't loop counts as playing until the ring has drained. The streamer
        // lowers streamLeft_ under the same lock that adds the frames, so both can't read zero
        // while a last block is on its way.
        std::lock_guard lock(streamMutex_);
        return !streamWanted_.empty() && streamReady_ &&
               (streamLoop_ || streamLeft_ > 0 || ringFrames_ > 0);
    }
    return open_ && Mix_Playing(kMusicChannel) != 0;
}

void SdlAudio::WaitForMusic() {
    if (!open_ || !music_) return;
    std::unique_lock lock(streamMutex_);
    streamWake_.wait(lock, [this] { return streamWanted_.empty() || streamReady_; });
}

// --- Streamed music ---------------------------------------------------------------------------

void SdlAudio::StreamLoop() {
    std::vector<int16_t> block;
    std::unique_lock lock(streamMutex_);
    for (;;) {
        // Wakes to stop, to open a newly wanted track, or to make a block when one fits and frames
        // remain. The lock is held from here on except while a track is opened or read.
        streamWake_.wait(lock, [this] {
            if (streamStopping_) return true;
            if (streamWanted_.empty()) return false;
            if (!streamReady_) return true;
            return ringFrames_ + kMakeFrames <= kRingFrames && (streamLoop_ || streamLeft_ > 0);
        });
        if (streamStopping_) return;
        // Compared after each unlocked stretch: a difference means the track changed meanwhile and
        // the result is out of date.
        const uint64_t generation = streamGeneration_;
        if (!streamReady_) {
            std::string name = streamWanted_;
            OpenFeed entry;
            auto it = std::find_if(feeds_.begin(), feeds_.end(),
                                   [&](const OpenFeed& f) { return f.name == name; });
            if (it != feeds_.end()) {
                entry = std::move(*it);
                feeds_.erase(it);
                if (entry.feed) entry.feed->Rewind();
            } else {
                lock.unlock();
                entry = {name, music_(name)};
#if defined(__GLIBC__)
                malloc_trim(0);  // opening plays the track through once, and keeps little
#endif
                lock.lock();
            }
            bool missing = !entry.feed;
            std::size_t loopFrames = missing ? 0 : entry.feed->LoopFrames();
            // Kept even when the track is missing or was replaced meanwhile, so asking for it
            // again soon doesn't open it again.
            feeds_.push_front(std::move(entry));
            while (feeds_.size() > 2) feeds_.pop_back();
            if (generation != streamGeneration_) continue;  // another track was asked for
            if (missing) {
                Debug::LogWarning("Music '" + name + "' is not in the content library");
                streamWanted_.clear();
            } else {
                streamReady_ = true;
                streamLeft_ = streamLoop_ ? 0 : loopFrames;
                ringRead_ = ringFrames_ = 0;
            }
            streamWake_.notify_all();
            continue;
        }
        // Only this thread changes the open feeds, so the front one stays while unlocked.
        MusicFeed* feed = feeds_.front().feed.get();
        std::size_t n = streamLoop_ ? kMakeFrames : std::min(kMakeFrames, streamLeft_);
        block.resize(2 * n);
        lock.unlock();
        feed->Read(block.data(), n);
        lock.lock();
        // The feed has moved past the dropped block, but streamReady_ is false after a change, so
        // a feed asked for again is rewound first.
        if (generation != streamGeneration_) continue;
        // First free slot, wrapped: reading at 12288 with 8192 frames held gives 20480 % 16384 =
        // 4096. The wait above made sure the block fits, and since then the hook can only have
        // taken frames out.
        std::size_t at = (ringRead_ + ringFrames_) % kRingFrames;
        for (std::size_t i = 0; i < n; ++i, at = (at + 1) % kRingFrames) {
            ring_[2 * at] = block[2 * i];
            ring_[2 * at + 1] = block[2 * i + 1];
        }
        ringFrames_ += n;
        if (!streamLoop_) streamLeft_ -= n;
    }
}

// Called on SDL_mixer's audio thread. A frame is two 2-byte samples, so 4096 bytes ask for 1024
// frames.
void SdlAudio::MusicHook(void* self, uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    auto* out = reinterpret_cast<int16_t*>(stream);
    std::size_t frames = static_cast<std::size_t>(bytes) / (2 * sizeof(int16_t));
    std::size_t given = 0;
    bool room = false;
    {
        std::lock_guard lock(audio->streamMutex_);
        given = std::min(frames, audio->ringFrames_);
        const int volume = audio->streamVolume_;
        std::size_t at = audio->ringRead_;
        for (std::size_t i = 0; i < given; ++i, at = (at + 1) % kRingFrames) {
            // A sample of 10000 at volume 64 becomes 5000.
            out[2 * i] = static_cast<int16_t>(audio->ring_[2 * at] * volume / MIX_MAX_VOLUME);
            out[2 * i + 1] =
                static_cast<int16_t>(audio->ring_[2 * at + 1] * volume / MIX_MAX_VOLUME);
        }
        audio->ringRead_ = at;
        audio->ringFrames_ -= given;
        room = audio->ringFrames_ + kMakeFrames <= kRingFrames;
    }
    // Late or silent: the rest is silence, never old samples.
    std::fill(out + 2 * given, out + 2 * frames, int16_t{0});
    // Wake the maker only when a block fits: most calls free less, and a wake per call costs a
    // thread switch on an idle machine.
    if (room) audio->streamWake_.notify_all();
}

void SdlAudio::WaitForClips(const std::vector<std::string>& names) {
    if (!open_) return;
    for (const auto& n : names)
        if (!clips_.count(n)) Request(n);
    {
        // A clip may wait in made_ or have reached clips_ already, so both are checked. A missing
        // name lands there too, with no samples, and ends the wait as well.
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] {
            return std::all_of(names.begin(), names.end(), [&](const std::string& n) {
                return made_.count(n) || clips_.count(n);
            });
        });
    }
    Pump();
}

}  // namespace nebrix::platform::sdl
