/*
 * Turns written scores into stereo samples block by block, so a long mix needs no whole-length
 * buffer per layer. A ScorePlayer starts a voice when its first frame falls in the requested
 * block, renders the sounding voices in score order and drops finished ones. LayerStream drives
 * one player per layer on the calling thread; MixLayers gives each layer a thread and hands blocks
 * from layer to layer through atomic counters. Both add layers in index order, because float sums
 * depend on the order of their terms. A player keeps a reference to its score, so the score must
 * outlive it.
 */
#include "content/SynthScore.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace nebrix::content::synth {

// Sorts the sounds by first frame, ties by score index, so Play only has to move next_ forward. A
// start past the end is clamped to `frames`, which lies outside every block, so that sound never
// becomes a voice.
ScorePlayer::ScorePlayer(const Score& score, std::size_t frames) : score_(score), frames_(frames) {
    const auto& sounds = score.Sounds();
    starts_.reserve(sounds.size());
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        double start = std::visit([](const auto& s) { return s.start; }, sounds[i]);
        starts_.emplace_back(std::min(detail::FirstFrame(start), frames), i);
    }
    std::sort(starts_.begin(), starts_.end());
}

void ScorePlayer::Play(float* left, float* right, std::size_t to) {
    to = std::min(to, frames_);
    if (to <= played_) return;
    for (; next_ < starts_.size() && starts_[next_].first < to; ++next_) {
        std::size_t index = starts_[next_].second;
        const auto& sound = score_.Sounds()[index];
        // Voices start in time order but must be summed in score order, so a new one is inserted
        // by index: with 2 and 7 playing, sound 5 goes between them.
        auto at = std::upper_bound(playing_.begin(), playing_.end(), index,
                                   [](std::size_t i, const Playing& p) { return i < p.index; });
        if (const Tone* tone = std::get_if<Tone>(&sound))
            playing_.insert(at, Playing{index, ToneVoice(*tone, frames_)});
        else
            playing_.insert(at, Playing{index, NoiseVoice(std::get<Noise>(sound), frames_)});
    }
    for (Playing& p : playing_)
        std::visit([&](auto& v) { v.Render(left, right, played_, to); }, p.voice);
    std::erase_if(playing_, [](const Playing& p) {
        return std::visit([](const auto& v) { return v.Done(); }, p.voice);
    });
    played_ = to;
}

LayerStream::LayerStream(const std::vector<Score>& layers, std::size_t frames, Effects effects)
    : part_(2 * kBlock), effects_(std::move(effects)), frames_(frames) {
    players_.reserve(layers.size());
    for (const Score& score : layers) players_.emplace_back(score, frames);
}

std::size_t LayerStream::Next(float* left, float* right) {
    // 10000 frames come out as blocks of 4096, 4096 and 1808, after which count is 0.
    std::size_t count = std::min(kBlock, frames_ - played_);
    if (count == 0) return 0;
    std::fill(left, left + count, 0.0f);
    std::fill(right, right + count, 0.0f);
    for (ScorePlayer& player : players_) {
        // Each layer plays into a cleared block of its own, then joins the mix: MixLayers' sums.
        std::fill(part_.begin(), part_.end(), 0.0f);
        player.Play(part_.data(), part_.data() + kBlock, played_ + count);
        for (std::size_t i = 0; i < count; ++i) {
            left[i] += part_[i];
            right[i] += part_[kBlock + i];
        }
    }
    if (effects_) effects_(left, right, count);
    played_ += count;
    return count;
}

void MixLayers(Bus& bus, int layers, const std::function<void(int, Sink&)>& write,
               const std::function<void(float* left, float* right, std::size_t count)>& effects) {
    constexpr std::size_t kBlock = 4096;
    constexpr std::size_t kRing = 8;  // blocks a layer may run ahead of the one before it
    const std::size_t frames = bus.Frames();
    const std::size_t blocks = (frames + kBlock - 1) / kBlock;
    // Blocks each layer has added to the mix.
    auto mixed = std::make_unique<std::atomic<std::size_t>[]>(static_cast<std::size_t>(layers));
    auto await = [&](int layer, std::size_t count) {
        // wait returns once the counter has moved on from `ready`, which may still be short of
        // `count`, so the test is repeated.
        for (std::size_t ready; (ready = mixed[layer].load(std::memory_order_acquire)) < count;)
            mixed[layer].wait(ready, std::memory_order_acquire);
    };

    // Runs on the layer's own thread, so with several layers `write` can be called from several
    // threads at once.
    auto play = [&](int layer) {
        Score score;
        write(layer, score);
        ScorePlayer player(score, frames);
        std::vector<float> ring(2 * kBlock * kRing);
        std::size_t added = 0;
        // Adds the played blocks before `upTo` that the layer before has added already; with
        // `wait` it waits for that layer instead of stopping.
        auto add = [&](std::size_t upTo, bool wait) {
            for (; added < upTo; ++added) {
                if (layer > 0) {
                    if (!wait && mixed[layer - 1].load(std::memory_order_acquire) <= added) return;
                    await(layer - 1, added + 1);
                }
                const float* __restrict part = ring.data() + 2 * kBlock * (added % kRing);
                std::size_t at = added * kBlock, count = std::min(kBlock, frames - at);
                float* __restrict l = bus.left.data() + at;
                float* __restrict r = bus.right.data() + at;
                for (std::size_t i = 0; i < count; ++i) {
                    l[i] += part[i];
                    r[i] += part[kBlock + i];
                }
                // Publishes the samples just written: the release pairs with the acquire loads, so
                // the next layer, or the effects after the last one, sees finished sums and no two
                // threads work on a block together.
                mixed[layer].store(added + 1, std::memory_order_release);
                mixed[layer].notify_all();
            }
        };
        for (std::size_t b = 0; b < blocks; ++b) {
            // With b at 8 and block 0 not yet added, slot 0 is needed again, so this waits until
            // block 0 has joined the mix.
            if (b - added == kRing) add(b - kRing + 1, true);  // frees the oldest block
            float* part = ring.data() + 2 * kBlock * (b % kRing);
            std::fill(part, part + 2 * kBlock, 0.0f);
            player.Play(part, part + kBlock, std::min(frames, (b + 1) * kBlock));
            add(b + 1, false);
        }
        add(blocks, true);
    };
    std::vector<std::thread> workers;
    for (int layer = 0; layer < layers; ++layer) workers.emplace_back(play, layer);
    for (std::size_t b = 0; b < blocks && layers > 0; ++b) {
        await(layers - 1, b + 1);
        std::size_t at = b * kBlock;
        effects(bus.left.data() + at, bus.right.data() + at, std::min(kBlock, frames - at));
    }
    for (auto& w : workers) w.join();
}

}  // namespace nebrix::content::synth
