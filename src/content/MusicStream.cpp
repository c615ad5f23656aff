#include "content/MusicStream.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nebrix::content {

// The finish below is SynthesizeClip's (offset removed, faded, scaled to the peak, rounded),
// sample for sample; only the offset's sum is added in another order, which moves no sample.

std::unique_ptr<MusicStream> MusicStream::Open(std::string_view name) {
    std::optional<MusicPlan> plan = PlanMusic(name);
    if (!plan || plan->loop == 0 || plan->loop > plan->frames) return nullptr;
    std::unique_ptr<MusicStream> m(new MusicStream());
    m->plan_ = std::move(*plan);
    m->loop_ = m->plan_.loop;
    m->head_ = m->plan_.frames - m->loop_;
    auto fade = static_cast<std::size_t>(kMusicFade * synth::kRate);
    m->fadeIn_ = std::min(m->loop_, fade);
    m->fadeOut_ = std::min(m->loop_, fade);
    // The tail folds onto the start once, and the fades lie apart from it and each other.
    if (m->head_ > m->loop_ || m->fadeIn_ > m->head_ || m->head_ + m->fadeOut_ > m->loop_)
        return nullptr;
    m->left_.resize(synth::LayerStream::kBlock);
    m->right_.resize(synth::LayerStream::kBlock);
    m->Analyse();
    m->Restart();
    return m;
}

void MusicStream::Restart() {
    stream_ = std::make_unique<synth::LayerStream>(plan_.layers, plan_.frames, plan_.effects());
    blockFrames_ = blockAt_ = 0;
}

void MusicStream::Analyse() {
    Restart();
    const std::size_t fadeFrom = loop_ - fadeOut_;
    std::vector<float> head[2] = {std::vector<float>(head_), std::vector<float>(head_)};
    std::vector<float> end[2] = {std::vector<float>(fadeOut_), std::vector<float>(fadeOut_)};
    double headSum[2] = {0, 0}, restSum[2] = {0, 0};
    float lo[2], hi[2];
    for (int c = 0; c < 2; ++c) {
        lo[c] = std::numeric_limits<float>::infinity();
        hi[c] = -std::numeric_limits<float>::infinity();
    }
    for (std::size_t at = 0;;) {
        std::size_t n = stream_->Next(left_.data(), right_.data());
        if (n == 0) break;
        const float* ch[2] = {left_.data(), right_.data()};
        for (std::size_t i = 0; i < n; ++i, ++at)
            for (int c = 0; c < 2; ++c) {
                float v = ch[c][i];
                if (at < head_) {
                    head[c][at] = v;
                } else if (at < loop_) {
                    restSum[c] += v;
                    if (at < fadeFrom) {
                        lo[c] = std::min(lo[c], v);
                        hi[c] = std::max(hi[c], v);
                    } else {
                        end[c][at - fadeFrom] = v;
                    }
                } else {
                    head[c][at - loop_] += v;  // the tail folds onto the start
                }
            }
    }
    float peak = 0;
    for (int c = 0; c < 2; ++c) {
        for (float v : head[c]) headSum[c] += v;
        mean_[c] = static_cast<float>((headSum[c] + restSum[c]) / static_cast<double>(loop_));
        for (std::size_t i = 0; i < head_; ++i) {
            float v = head[c][i] - mean_[c];
            if (i < fadeIn_) v *= static_cast<float>(i) / static_cast<float>(fadeIn_);
            head[c][i] = v;
            peak = std::max(peak, std::abs(v));
        }
        if (head_ < fadeFrom)
            peak = std::max({peak, std::abs(hi[c] - mean_[c]), std::abs(lo[c] - mean_[c])});
        for (std::size_t k = 0; k < fadeOut_; ++k) {
            float v = end[c][k] - mean_[c];
            v *= static_cast<float>(loop_ - 1 - (fadeFrom + k)) / static_cast<float>(fadeOut_);
            peak = std::max(peak, std::abs(v));
        }
    }
    gain_ = peak > 0 ? kPeak * 32767.0 / peak : 0.0;
    headSamples_.resize(2 * head_);
    for (std::size_t i = 0; i < head_; ++i)
        for (int c = 0; c < 2; ++c) headSamples_[2 * i + c] = ToSample(head[c][i] * gain_);
}

void MusicStream::Read(int16_t* out, std::size_t frames) {
    const std::size_t fadeFrom = loop_ - fadeOut_;
    while (frames > 0) {
        if (blockAt_ == blockFrames_) {
            if (stream_->Played() >= loop_) Restart();
            blockFrames_ = stream_->Next(left_.data(), right_.data());
            blockAt_ = 0;
            if (blockFrames_ == 0) {
                Restart();
                continue;
            }
        }
        std::size_t first = stream_->Played() - blockFrames_;
        for (; blockAt_ < blockFrames_ && frames > 0; ++blockAt_) {
            std::size_t at = first + blockAt_;
            if (at >= loop_) {
                blockAt_ = blockFrames_;  // the rest of the block is tail, already folded in
                break;
            }
            if (at < head_) {
                out[0] = headSamples_[2 * at];
                out[1] = headSamples_[2 * at + 1];
            } else {
                float l = left_[blockAt_] - mean_[0], r = right_[blockAt_] - mean_[1];
                if (at >= fadeFrom) {
                    float g = static_cast<float>(loop_ - 1 - at) / static_cast<float>(fadeOut_);
                    l *= g;
                    r *= g;
                }
                out[0] = ToSample(l * gain_);
                out[1] = ToSample(r * gain_);
            }
            out += 2;
            --frames;
        }
    }
}

}  // namespace nebrix::content
