#include "platform/DrawDigest.h"

#include <algorithm>
#include <cmath>

namespace nebrix::platform {
namespace {

constexpr uint64_t kOffset = 0xcbf29ce484222325ULL;
constexpr uint64_t kPrime = 0x100000001b3ULL;

// Rounds to a grid finer than any pixel the canvas is shown at, so sub-pixel jitter of a float
// computed twice never counts as a change.
int64_t Snap(float v, float perUnit) {
    return static_cast<int64_t>(std::llround(static_cast<double>(v) * perUnit));
}

}  // namespace

void DrawDigest::BeginFrame() {
    hash_ = kOffset;
}

void DrawDigest::Mix(uint64_t v) {
    // FNV-1a over the eight bytes.
    for (int i = 0; i < 8; ++i) {
        hash_ ^= (v >> (i * 8)) & 0xff;
        hash_ *= kPrime;
    }
}

void DrawDigest::MixBytes(std::string_view bytes) {
    Mix(bytes.size());
    for (unsigned char ch : bytes) {
        hash_ ^= ch;
        hash_ *= kPrime;
    }
}

void DrawDigest::MixTransform(const Affine2& m, Vec2 size) {
    // The corners are what the display shows; the matrix entries scale with the size.
    constexpr float kPositions = 8;  // per canvas unit
    const float hx = size.x / 2, hy = size.y / 2;
    const Vec2 corners[3] = {m.Apply(-hx, -hy), m.Apply(hx, -hy), m.Apply(-hx, hy)};
    for (Vec2 p : corners) {
        Mix(static_cast<uint64_t>(Snap(p.x, kPositions)));
        Mix(static_cast<uint64_t>(Snap(p.y, kPositions)));
    }
    // A zero-sized command still has an orientation (texts without a box).
    Mix(static_cast<uint64_t>(Snap(m.a, 4096)));
    Mix(static_cast<uint64_t>(Snap(m.b, 4096)));
    Mix(static_cast<uint64_t>(Snap(m.c, 4096)));
    Mix(static_cast<uint64_t>(Snap(m.d, 4096)));
}

void DrawDigest::MixColor(Color c) {
    Mix(static_cast<uint64_t>(Snap(c.r, 255)) | static_cast<uint64_t>(Snap(c.g, 255)) << 16 |
        static_cast<uint64_t>(Snap(c.b, 255)) << 32 | static_cast<uint64_t>(Snap(c.a, 255)) << 48);
}

void DrawDigest::MixClip(const ClipRect& clip) {
    if (!clip.Bounded()) return;
    for (float v : {clip.x0, clip.y0, clip.x1, clip.y1})
        Mix(static_cast<uint64_t>(Snap(std::clamp(v, -1e6f, 1e6f), 8)));
}

void DrawDigest::Draw(const DrawImageCommand& cmd) {
    Mix(1);
    MixBytes(cmd.sprite);
    MixTransform(cmd.transform, cmd.size);
    MixColor(cmd.color);
    Mix(static_cast<uint64_t>(Snap(cmd.fillAmount, 4096)));
    Mix(static_cast<uint64_t>(cmd.fillMethod) << 1 | (cmd.preserveAspect ? 1 : 0));
    Mix(static_cast<uint64_t>(Snap(cmd.textureOffset.x, 4096)));
    Mix(static_cast<uint64_t>(Snap(cmd.textureOffset.y, 4096)));
    MixEffect(cmd.effect, cmd.size, cmd.color);
    MixClip(cmd.clip);
}

void DrawDigest::MixEffect(const MeshEffect* effect, Vec2 size, Color base) {
    if (!effect) return;
    for (const UIVertex& v : SampleEffect(*effect, size, base)) MixColor(v.color);
}

void DrawDigest::Draw(const DrawTextCommand& cmd) {
    Mix(2);
    MixBytes(cmd.text);
    MixTransform(cmd.transform, cmd.size);
    MixColor(cmd.color);
    MixColor(cmd.outline);
    Mix(static_cast<uint64_t>(Snap(cmd.fontSize, 64)));
    Mix(static_cast<uint64_t>(cmd.align) << 1 | (cmd.bold ? 1 : 0));
    Mix(static_cast<uint64_t>(Snap(cmd.outlineWidth, 64)));
    MixColor(cmd.shadow);
    Mix(static_cast<uint64_t>(Snap(cmd.shadowOffset.x, 8)));
    Mix(static_cast<uint64_t>(Snap(cmd.shadowOffset.y, 8)));
    MixEffect(cmd.effect, cmd.size, cmd.color);
    MixClip(cmd.clip);
}

}  // namespace nebrix::platform
