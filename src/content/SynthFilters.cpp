// Every clip is synthesized at start-up, so even a debug build needs these loops optimised or
// the game (and the test suite) waits seconds for its music.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif

#include "content/Synth.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace nebrix::content::synth {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

void Echo(Bus& bus, double seconds, double feedback, double mix, bool pingPong) {
    auto d = static_cast<std::size_t>(seconds * kRate);
    std::size_t n = bus.Frames();
    if (d == 0 || d >= n) return;
    std::vector<float> wl(n, 0.0f), wr(n, 0.0f);
    auto fb = static_cast<float>(feedback);
    for (std::size_t i = d; i < n; ++i) {
        float inL = bus.left[i - d], inR = bus.right[i - d];
        if (pingPong) {
            wl[i] = inR + fb * wr[i - d];
            wr[i] = inL + fb * wl[i - d];
        } else {
            wl[i] = inL + fb * wl[i - d];
            wr[i] = inR + fb * wr[i - d];
        }
    }
    auto m = static_cast<float>(mix);
    for (std::size_t i = 0; i < n; ++i) {
        bus.left[i] += m * wl[i];
        bus.right[i] += m * wr[i];
    }
}

namespace {

// The four combs run side by side in one pass: their feedback chains are independent, so the
// processor overlaps them, and each one's state stays in registers.
void CombPass(const std::vector<float>& in, std::vector<float>& out, const std::size_t (&length)[4],
              float feedback, float damp) {
    std::vector<float> lines[4];
    float* buf[4];
    std::size_t pos[4] = {};
    float store[4] = {};
    for (int c = 0; c < 4; ++c) {
        lines[c].assign(length[c], 0.0f);
        buf[c] = lines[c].data();
    }
    const float* __restrict src = in.data();
    float* __restrict dst = out.data();
    for (std::size_t i = 0, n = in.size(); i < n; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < 4; ++c) {
            float y = buf[c][pos[c]];
            store[c] = y * (1.0f - damp) + store[c] * damp;
            buf[c][pos[c]] = src[i] + store[c] * feedback;
            if (++pos[c] == length[c]) pos[c] = 0;
            sum += y;
        }
        dst[i] = sum;
    }
}

void AllpassPass(std::vector<float>& io, std::size_t length) {
    std::vector<float> line(length, 0.0f);
    float* __restrict buf = line.data();
    float* __restrict data = io.data();
    std::size_t pos = 0;
    for (std::size_t i = 0, n = io.size(); i < n; ++i) {
        float buffered = buf[pos];
        float x = data[i];
        buf[pos] = x + buffered * 0.5f;
        if (++pos == length) pos = 0;
        data[i] = buffered - x;
    }
}

void ReverbChannel(const Bus& bus, std::vector<float>& out, int spread, float feedback,
                   float damp) {
    static constexpr int kCombs[] = {1116, 1277, 1422, 1557};
    static constexpr int kAllpasses[] = {556, 441};
    std::vector<float> in(bus.Frames());
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = (bus.left[i] + bus.right[i]) * 0.05f;
    std::size_t lengths[4];
    for (int c = 0; c < 4; ++c) lengths[c] = static_cast<std::size_t>(kCombs[c] + spread);
    CombPass(in, out, lengths, feedback, damp);
    for (int len : kAllpasses) AllpassPass(out, static_cast<std::size_t>(len + spread));
}

}  // namespace

void Reverb(Bus& bus, double mix, double size, double damping) {
    std::size_t n = bus.Frames();
    std::vector<float> wl(n), wr(n);
    auto feedback = static_cast<float>(0.7 + 0.28 * std::clamp(size, 0.0, 1.0));
    auto damp = static_cast<float>(std::clamp(damping, 0.0, 1.0));
    std::thread right([&] { ReverbChannel(bus, wr, 23, feedback, damp); });
    ReverbChannel(bus, wl, 0, feedback, damp);
    right.join();
    auto m = static_cast<float>(mix);
    for (std::size_t i = 0; i < n; ++i) {
        bus.left[i] += m * wl[i];
        bus.right[i] += m * wr[i];
    }
}

void Lowpass(Bus& bus, double hz) {
    auto a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * hz / kRate));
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
    for (std::size_t i = n; i < bus.Frames(); ++i) {
        bus.left[i % n] += bus.left[i];
        bus.right[i % n] += bus.right[i];
    }
    bus.left.resize(n);
    bus.right.resize(n);
}

}  // namespace nebrix::content::synth
