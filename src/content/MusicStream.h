#pragma once

// A music track made as it is heard, block by block, instead of being synthesized whole and held:
// the same samples SynthesizeClip gives, looping. Opening one plays the track through once
// (without keeping it) to learn its level and the tail that folds onto its start; that takes
// about as long as making the whole clip, so callers open it off the frame thread. A stream
// holds the track's parts and its first seconds, a small part of the whole.
//
// Given a cache dir, a track is made once: the first open writes its loop to a file there and
// later opens read that file a block at a time, which costs far less than making it again. A
// file that is short, foreign or fails its checksum is ignored and the track is made live.

#include "content/SoundRecipes.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nebrix::content {

class MusicStream {
public:
    // Null when `name` is no music track.
    static std::unique_ptr<MusicStream> Open(std::string_view name,
                                             const std::string& cacheDir = {});
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Frames of one loop (44100 a second, stereo).
    std::size_t LoopFrames() const { return loop_; }
    // Writes the next `frames` stereo frames, interleaved; after the last frame of the loop the
    // first follows.
    void Read(int16_t* out, std::size_t frames);
    // Back to the first frame.
    void Rewind();
    // Whether the samples come from a cache file.
    bool FromCache() const { return file_ != nullptr; }

private:
    MusicStream() = default;
    void Restart();
    void Analyse();
    bool OpenCache(const std::string& path);
    void WriteCache(const std::string& path);
    void ReadLive(int16_t* out, std::size_t frames);

    MusicPlan plan_;
    std::size_t loop_ = 0, head_ = 0, fadeIn_ = 0, fadeOut_ = 0;
    float mean_[2] = {0, 0};
    double gain_ = 0;
    std::vector<int16_t> headSamples_;  // the first head_ frames, finished (the tail folded in)
    std::unique_ptr<synth::LayerStream> stream_;
    std::vector<float> left_, right_;  // the stream's current block
    std::size_t blockFrames_ = 0, blockAt_ = 0;
    std::FILE* file_ = nullptr;  // the cached loop, read a block at a time
    std::size_t fileAt_ = 0;     // frames of the loop already read from it
};

}  // namespace nebrix::content
