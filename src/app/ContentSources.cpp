/*
 * Wraps the content library's drawing and synthesis in the callback types the SDL backend takes.
 * Sprites and clips are made whole on each call and their buffers moved into the backend's
 * structs, while music goes through an adapter that forwards reads to a stream it owns. Without
 * NEBRIX_HAS_WINDOW all of this compiles to nothing.
 */
#ifdef NEBRIX_HAS_WINDOW
#include "app/ContentSources.h"

#include "content/MusicStream.h"
#include "content/SoundSynth.h"
#include "content/SpriteArt.h"

namespace nebrix {

platform::sdl::SpriteSource ContentSprites(double displayScale) {
    platform::sdl::SpriteSource s;
    s.draw = [displayScale](std::string_view name) {
        content::Image img = content::DrawSprite(name, displayScale);
        return platform::sdl::SpriteBitmap{img.width, img.height, std::move(img.pixels)};
    };
    s.names = [] { return content::SpriteNames(); };
    return s;
}

platform::sdl::ClipSource ContentClips() {
    return [](const std::string& name) {
        content::PcmClip pcm = content::SynthesizeClip(name);
        // ClipSamples is given no sample rate, so a clip at any rate but 44100 Hz is answered with
        // empty samples.
        if (pcm.sampleRate != 44100) return platform::sdl::ClipSamples{};
        return platform::sdl::ClipSamples{pcm.channels, std::move(pcm.samples)};
    };
}

namespace {
class StreamFeed : public platform::sdl::MusicFeed {
public:
    explicit StreamFeed(std::unique_ptr<content::MusicStream> s) : stream_(std::move(s)) {}
    std::size_t LoopFrames() const override { return stream_->LoopFrames(); }
    void Read(int16_t* out, std::size_t frames) override { stream_->Read(out, frames); }
    void Rewind() override { stream_->Rewind(); }

private:
    std::unique_ptr<content::MusicStream> stream_;
};
}  // namespace

platform::sdl::MusicSource ContentMusic(std::string cacheDir) {
    // The directory is captured by value because the callback outlives this call.
    return [cacheDir](const std::string& name) -> std::unique_ptr<platform::sdl::MusicFeed> {
        auto stream = content::MusicStream::Open(name, cacheDir);
        if (!stream) return nullptr;
        return std::make_unique<StreamFeed>(std::move(stream));
    };
}

std::vector<std::string> ContentClipNames() {
    return content::ClipNames();
}

bool ContentClipIsMusic(const std::string& name) {
    return content::IsMusic(name);
}

}  // namespace nebrix
#endif  // NEBRIX_HAS_WINDOW
