/*
 * Applies echo, reverb, low-pass filtering and loop folding to stereo float audio in place. The
 * stream classes carry their delay lines and positions from one Process call to the next, so
 * blocks must arrive in order and each signal needs its own stream. Echo and Reverb run a fresh
 * stream over a whole bus, while Lowpass and FoldTail work on the bus directly.
 */
#include "content/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nebrix::content::synth {

namespace {}  // namespace

// The delay is at least one frame, so the buffers are never empty and Process can always index
// them. A delay of 0.25 s is 11025 frames.
EchoStream::EchoStream(double seconds, double feedback, double mix, bool pingPong)
    : delay_(std::max<std::size_t>(1, static_cast<std::size_t>(seconds * kRate))),
      feedback_(static_cast<float>(feedback)),
      mix_(static_cast<float>(mix)),
      pingPong_(pingPong),
      dryL_(delay_, 0.0f),
      dryR_(delay_, 0.0f),
      wetL_(delay_, 0.0f),
      wetR_(delay_, 0.0f) {}

void EchoStream::Process(float* left, float* right, std::size_t count) {
    const float fb = feedback_, m = mix_;
    for (std::size_t i = 0; i < count; ++i) {
        float inL = left[i], inR = right[i];
        // What went in and came out one delay ago; silence before the first repeat.
        float dl = dryL_[pos_], dr = dryR_[pos_];
        float wl, wr;
        // Crossing both the dry and the wet reads swaps sides on each repeat: a click of 1 on the
        // left returns as 1 on the right, then as `fb` on the left, each scaled by the mix.
        if (pingPong_) {
            wl = dr + fb * wetR_[pos_];
            wr = dl + fb * wetL_[pos_];
        } else {
            wl = dl + fb * wetL_[pos_];
            wr = dr + fb * wetR_[pos_];
        }
        // These slots were read above and can now take the current frame, which comes round again
        // after `delay_` steps. Writing them earlier would lose the delayed values.
        dryL_[pos_] = inL;
        dryR_[pos_] = inR;
        wetL_[pos_] = wl;
        wetR_[pos_] = wr;
        if (++pos_ == delay_) pos_ = 0;
        left[i] = inL + m * wl;
        right[i] = inR + m * wr;
    }
}

void Echo(Bus& bus, double seconds, double feedback, double mix, bool pingPong) {
    auto d = static_cast<std::size_t>(seconds * kRate);
    // A delay as long as the bus or longer has no repeat that falls inside it, so the bus is left
    // as it is.
    if (d == 0 || d >= bus.Frames()) return;
    EchoStream(seconds, feedback, mix, pingPong)
        .Process(bus.left.data(), bus.right.data(), bus.Frames());
}

// Lengths are in samples, and `spread` lengthens every line: the first comb holds 1116 on the left
// and 1139 on the right, so the two sides answer the same input differently.
ReverbStream::Channel::Channel(int spread) {
    static constexpr int kCombs[] = {1116, 1277, 1422, 1557};
    static constexpr int kAllpasses[] = {556, 441};
    for (int c = 0; c < 4; ++c) comb[c].assign(static_cast<std::size_t>(kCombs[c] + spread), 0.0f);
    for (int a = 0; a < 2; ++a)
        allpass[a].assign(static_cast<std::size_t>(kAllpasses[a] + spread), 0.0f);
}

// The four combs run side by side: their feedback chains are independent, so the processor
// overlaps them, and each one's state stays in registers. The two allpasses follow in series.
void ReverbStream::Channel::Run(const float* __restrict in, float* __restrict out,
                                std::size_t count, float feedback, float damp, float mix) {
    // Positions and filter states are worked on as local copies. Writing them back after the loop
    // lets the next block go on exactly where this one ended.
    float* buf[4];
    std::size_t length[4], pos[4];
    float st[4];
    for (int c = 0; c < 4; ++c) {
        buf[c] = comb[c].data();
        length[c] = comb[c].size();
        pos[c] = combPos[c];
        st[c] = store[c];
    }
    float* ap0 = allpass[0].data();
    float* ap1 = allpass[1].data();
    const std::size_t len0 = allpass[0].size(), len1 = allpass[1].size();
    std::size_t p0 = allpassPos[0], p1 = allpassPos[1];
    for (std::size_t i = 0; i < count; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < 4; ++c) {
            float y = buf[c][pos[c]];
            // A one-pole low-pass inside the feedback loop, so high frequencies fade faster than
            // low ones with each pass; a higher `damp` darkens the tail more.
            st[c] = y * (1.0f - damp) + st[c] * damp;
            buf[c][pos[c]] = in[i] + st[c] * feedback;
            if (++pos[c] == length[c]) pos[c] = 0;
            sum += y;
        }
        // Each allpass stores its input plus half the delayed value and passes on the delayed
        // value minus its input. The second takes the first one's output.
        float b0 = ap0[p0];
        ap0[p0] = sum + b0 * 0.5f;
        if (++p0 == len0) p0 = 0;
        float x1 = b0 - sum;
        float b1 = ap1[p1];
        ap1[p1] = x1 + b1 * 0.5f;
        if (++p1 == len1) p1 = 0;
        out[i] += mix * (b1 - x1);
    }
    for (int c = 0; c < 4; ++c) {
        combPos[c] = pos[c];
        store[c] = st[c];
    }
    allpassPos[0] = p0;
    allpassPos[1] = p1;
}

// Room size maps to a feedback of 0.7 to 0.98, with 0.5 giving 0.84. Staying below 1 is what makes
// the tail die away.
ReverbStream::ReverbStream(double mix, double size, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(size, 0.0, 1.0))),
      damp_(static_cast<float>(std::clamp(damping, 0.0, 1.0))),
      mix_(static_cast<float>(mix)),
      left_(0),
      right_(23) {}

void ReverbStream::Process(float* left, float* right, std::size_t count) {
    // Both sides hear the same mono sum, taken before either adds its reflections.
    in_.resize(count);
    for (std::size_t i = 0; i < count; ++i) in_[i] = (left[i] + right[i]) * 0.05f;
    // Run must read from `in_` and not from `left` or `right`, because it adds to its output as it
    // goes and its restrict pointers may not overlap.
    left_.Run(in_.data(), left, count, feedback_, damp_, mix_);
    right_.Run(in_.data(), right, count, feedback_, damp_, mix_);
}

void Reverb(Bus& bus, double mix, double size, double damping) {
    // A block at a time keeps the scratch small even for a whole music track.
    constexpr std::size_t kBlock = 4096;
    ReverbStream reverb(mix, size, damping);
    for (std::size_t at = 0; at < bus.Frames(); at += kBlock) {
        std::size_t count = std::min(kBlock, bus.Frames() - at);
        reverb.Process(bus.left.data() + at, bus.right.data() + at, count);
    }
}

void Lowpass(Bus& bus, double hz) {
    // The share of the gap to the input closed on each frame: 1000 Hz gives about 0.13, and a
    // higher cutoff follows the input more closely.
    auto a = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * hz / kRate));
    float l = 0.0f, r = 0.0f;
    for (std::size_t i = 0; i < bus.Frames(); ++i) {
        l += a * (bus.left[i] - l);
        r += a * (bus.right[i] - r);
        bus.left[i] = l;
        bus.right[i] = r;
    }
}

void FoldTail(Bus& bus, double length) {
    auto n = static_cast<std::size_t>(length * kRate);
    if (n == 0 || n >= bus.Frames()) return;
    // The modulo lets a tail longer than the loop wrap more than once: with n = 100, frames 130
    // and 230 both land on 30. Targets lie below n and sources at or above it, so no folded frame
    // is read again.
    for (std::size_t i = n; i < bus.Frames(); ++i) {
        bus.left[i % n] += bus.left[i];
        bus.right[i % n] += bus.right[i];
    }
    bus.left.resize(n);
    bus.right.resize(n);
}

}  // namespace nebrix::content::synth
