#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

#include "content/Synth.h"
#include "content/SynthVoice.h"

namespace nebrix::content::synth {

// The sounds of one part in the order they were written, kept to be played later.
class Score final : public Sink {
public:
    void Add(const Tone& tone) override { sounds_.emplace_back(tone); }
    void Add(const Noise& noise) override { sounds_.emplace_back(noise); }
    const std::vector<std::variant<Tone, Noise>>& Sounds() const { return sounds_; }

private:
    std::vector<std::variant<Tone, Noise>> sounds_;
};

// Plays a score into consecutive blocks of a mix `frames` long. Each frame sums its sounds in
// score order, so the blocks hold exactly what adding every sound to one bus would.
class ScorePlayer {
public:
    ScorePlayer(const Score& score, std::size_t frames);
    // Adds frames Played() .. `to` into `left`/`right`, which hold frame Played() at index 0.
    void Play(float* left, float* right, std::size_t to);
    std::size_t Played() const { return played_; }

private:
    struct Playing {
        std::size_t index;
        std::variant<ToneVoice, NoiseVoice> voice;
    };
    const Score& score_;
    std::size_t frames_, played_ = 0, next_ = 0;
    std::vector<std::pair<std::size_t, std::size_t>> starts_;  // first frame, score index
    std::vector<Playing> playing_;                             // by score index
};

// The mix MixLayers makes, played one block after another on the caller's thread, for a track
// heard while it is made: every frame is the same sum of the layers in order, and `effects` runs
// over the same consecutive blocks.
class LayerStream {
public:
    static constexpr std::size_t kBlock = 4096;
    using Effects = std::function<void(float* left, float* right, std::size_t count)>;
    LayerStream(const std::vector<Score>& layers, std::size_t frames, Effects effects);
    // Writes the next block (at most kBlock frames) over `left` and `right`; returns how many
    // frames it wrote, 0 after the last.
    std::size_t Next(float* left, float* right);
    std::size_t Played() const { return played_; }

private:
    std::vector<ScorePlayer> players_;
    std::vector<float> part_;
    Effects effects_;
    std::size_t frames_, played_ = 0;
};

// Mixes `layers` scores into `bus`, each written by `write(layer, score)` and played on its own
// thread a few small blocks ahead. Every frame sums the layers in order, exactly as adding each
// layer's own bus would, and `effects` then runs over consecutive blocks of the mix, in order,
// while later blocks are still being played. Only the mix itself is ever whole-length.
void MixLayers(Bus& bus, int layers, const std::function<void(int, Sink&)>& write,
               const std::function<void(float* left, float* right, std::size_t count)>& effects);

}  // namespace nebrix::content::synth
