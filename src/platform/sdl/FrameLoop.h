// FrameLoop: the window's main loop. It ticks the engine only when something is due and draws a
// frame only when what it would show differs from the frame on screen.
//
// Contract:
// - Run() returns when the window closes or `afterDraw` (called after every presented frame)
//   answers true. The first turn draws at once, so the first presented frame is the first scene.
// - Between turns the loop sleeps in SDL's event wait until input, a window event or the engine's
//   next deadline (Engine::TimeToNextFrame()); it never spins. Ticks follow FramePacer, except
//   while a scene loads: then a frame is ticked every turn without waiting (FramePacer::Hurry).
// - The audio is pumped every turn; its worker wakes the loop when a clip is made.
// - A turn that ticked or saw an event sums the frame up with DrawDigest; it is drawn and presented
// only when the sum changed or the window was damaged.
//   Drawn frames are paced by the step timer (and by vsync where the renderer has it).
// - The engine's own renderer must be unset: the loop draws through RenderTo.
#pragma once

#include "platform/Engine.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/Window.h"

#include <cstdint>
#include <functional>

namespace nebrix::platform::sdl {

struct FrameLoopStats {
    uint64_t turns = 0, ticks = 0, digests = 0, drawn = 0;
};

class FrameLoop {
public:
    FrameLoop(Window& window, SdlRenderer& renderer, SdlAudio& audio, Engine& engine)
        : window_(window), renderer_(renderer), audio_(audio), engine_(engine) {}

    void Run(const std::function<bool()>& afterDraw);
    const FrameLoopStats& stats() const { return stats_; }

private:
    Window& window_;
    SdlRenderer& renderer_;
    SdlAudio& audio_;
    Engine& engine_;
    FrameLoopStats stats_;
};

}  // namespace nebrix::platform::sdl
