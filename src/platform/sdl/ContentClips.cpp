/*
 * Adapts the content library's synthesised clips to the audio layer. The sample rate is not handed
 * on, so a clip at any rate but 44100 yields empty ClipSamples.
 */
#include "platform/sdl/SdlAudio.h"

#include "content/SoundSynth.h"

namespace nebrix::platform::sdl {

ClipSource ContentClips() {
    return [](const std::string& name) {
        content::PcmClip pcm = content::SynthesizeClip(name);
        if (pcm.sampleRate != 44100) return ClipSamples{};
        return ClipSamples{pcm.channels, std::move(pcm.samples)};
    };
}

std::vector<std::string> ContentClipNames() {
    return content::ClipNames();
}

bool ContentClipIsMusic(const std::string& name) {
    return content::IsMusic(name);
}

}  // namespace nebrix::platform::sdl
