// DrawDigest: a renderer that draws nothing and sums up what a frame would show, so a window can
// tell whether the next frame differs from the one on screen.
//
// Contract:
// - BeginFrame starts a new sum; after EndFrame, value() is the frame's digest. Equal digests mean
//   the same commands in the same order, up to a change no display can show: positions closer
//   than an eighth of a canvas unit, colours within half a step of 8 bits.
// - Sprite names and texts are summed by content, so a name kept in another string still matches.
// - A mesh effect is summed by the colours it gives the corners of the command's rectangle.
// - A bounded clip is summed like a position.
#pragma once

#include "platform/Renderer.h"

#include <cstdint>

namespace nebrix::platform {

class DrawDigest : public Renderer {
public:
    void BeginFrame() override;
    void Draw(const DrawImageCommand& cmd) override;
    void Draw(const DrawTextCommand& cmd) override;
    void EndFrame() override {}

    uint64_t value() const { return hash_; }

private:
    void Mix(uint64_t v);
    void MixBytes(std::string_view bytes);
    void MixTransform(const Affine2& m, Vec2 size);
    void MixColor(Color c);
    void MixEffect(const MeshEffect* effect, Vec2 size, Color base);
    void MixClip(const ClipRect& clip);

    uint64_t hash_ = 0;
};

}  // namespace nebrix::platform
