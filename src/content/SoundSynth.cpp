/*
 * Turns a clip name into finished 16-bit stereo samples and can store them as a WAV file.
 * SynthesizeClip gets a raw float mix from the effect or music recipes and hands it to Finish,
 * which centres, fades and scales it in place before interleaving the two channels. The name
 * queries read the recipes' own name lists.
 */
#include "content/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "content/SoundRecipes.h"

namespace nebrix::content {

namespace {

// Subtracts the channel's mean so the wave swings around zero; an offset would take up headroom on
// one side. An empty channel returns early because the mean divides by its size.
void RemoveOffset(std::vector<float>& channel) {
    if (channel.empty()) return;
    double sum = 0.0;
    for (float v : channel) sum += v;
    auto mean = static_cast<float>(sum / static_cast<double>(channel.size()));
    for (float& v : channel) v -= mean;
}

// Short fades so a clip never starts or stops on a step.
void Fade(synth::Bus& bus, double inSeconds, double outSeconds) {
    // Both fades are capped at the clip's length, so a very short clip stays in bounds; where they
    // overlap, the two gains multiply. At 44100 Hz, 0.001 s gives 44 frames.
    std::size_t n = bus.Frames();
    auto fadeIn = std::min(n, static_cast<std::size_t>(inSeconds * synth::kRate));
    auto fadeOut = std::min(n, static_cast<std::size_t>(outSeconds * synth::kRate));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        auto g = static_cast<float>(i) / static_cast<float>(fadeIn);
        bus.left[i] *= g;
        bus.right[i] *= g;
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        auto g = static_cast<float>(i) / static_cast<float>(fadeOut);
        bus.left[n - 1 - i] *= g;
        bus.right[n - 1 - i] *= g;
    }
}

// The order matters: subtracting the mean after the fades would lift the silent ends off zero, and
// the peak is measured last so that it describes the samples actually stored.
PcmClip Finish(synth::Bus& bus, double fadeIn, double fadeOut) {
    RemoveOffset(bus.left);
    RemoveOffset(bus.right);
    Fade(bus, fadeIn, fadeOut);
    float peak = 0.0f;
    for (std::size_t i = 0; i < bus.Frames(); ++i)
        peak = std::max({peak, std::abs(bus.left[i]), std::abs(bus.right[i])});
    // One gain for both channels keeps the stereo balance. The loudest sample lands near 0.85 *
    // 32767, about 27852, and a silent mix gets 0 instead of a division by zero.
    double gain = peak > 0 ? kPeak * 32767.0 / peak : 0.0;
    PcmClip clip;
    clip.samples.resize(bus.Frames() * 2);
    for (std::size_t i = 0; i < bus.Frames(); ++i) {
        clip.samples[2 * i] = ToSample(bus.left[i] * gain);
        clip.samples[2 * i + 1] = ToSample(bus.right[i] * gain);
    }
    return clip;
}

// Puts the low byte first whatever the machine's own byte order, as WAV expects: 44100 (0xAC44)
// goes out as 44 AC 00 00.
void PutU32(std::ofstream& out, uint32_t v) {
    const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    out.write(bytes, 4);
}

void PutU16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

}  // namespace

double PcmClip::Seconds() const {
    if (sampleRate <= 0 || channels <= 0) return 0.0;
    // The sample count covers all channels, so 88200 stereo samples at 44100 Hz last one second.
    return static_cast<double>(samples.size()) / channels / sampleRate;
}

PcmClip SynthesizeClip(std::string_view name) {
    if (auto effect = ComposeEffect(name)) return Finish(*effect, 0.001, 0.01);
    if (auto music = ComposeMusic(name)) return Finish(*music, kMusicFade, kMusicFade);
    return {};
}

bool IsMusic(std::string_view name) {
    const auto& names = MusicNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool HasClip(std::string_view name) {
    const auto& effects = EffectNames();
    return IsMusic(name) || std::find(effects.begin(), effects.end(), name) != effects.end();
}

std::vector<std::string> ClipNames() {
    std::vector<std::string> names = EffectNames();
    names.insert(names.end(), MusicNames().begin(), MusicNames().end());
    return names;
}

bool WriteWav(const PcmClip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    auto channels = static_cast<uint16_t>(clip.channels);
    out.write("RIFF", 4);
    // The RIFF size excludes its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk and
    // 8 for the data header make 36.
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, channels);
    PutU32(out, static_cast<uint32_t>(clip.sampleRate));
    // Bytes per second, followed by bytes per frame: 176400 and 4 for stereo at 44100 Hz.
    PutU32(out, static_cast<uint32_t>(clip.sampleRate) * channels * 2);
    PutU16(out, static_cast<uint16_t>(channels * 2));
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (int16_t s : clip.samples) PutU16(out, static_cast<uint16_t>(s));
    return static_cast<bool>(out);
}

}  // namespace nebrix::content
