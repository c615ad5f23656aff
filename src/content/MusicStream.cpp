/*
 * Plays a looping stereo music track as 16-bit samples, taken either from a verified cache file or
 * from a synth running live. Open plans the track and tries the cache; failing that, Analyse runs
 * the synth once to learn the offset, the gain and the finished start, and WriteCache plays one
 * loop through ReadLive into a file that OpenCache then takes over. The file_ pointer decides the
 * source: while it is set, Read and Rewind use the file, and stream_ and headSamples_ have been
 * released. ReadLive depends on what Analyse stored, so the analysis has to come first.
 */
#include "content/MusicStream.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

namespace nebrix::content {

// The finish below is SynthesizeClip's (offset removed, faded, scaled to the peak, rounded),
// sample for sample; only the offset's sum is added in another order, which moves no sample.

namespace {

constexpr char kMagic[8] = {'N', 'B', 'X', 'M', 'U', 'S', '1', '\n'};
// Three fields of 8 bytes, so samples start at byte 24 and the checksum lies at byte 16, where
// WriteCache seeks back to fill it in.
constexpr std::size_t kHeader = 24;  // magic, loop frames, checksum
constexpr std::size_t kFileBlock = 4096;

// Takes the running hash and returns it updated, so hashing a loop block by block gives the same
// value as hashing it in one piece. Reader and writer must both start from kFnvStart.
uint64_t Fnv(uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
constexpr uint64_t kFnvStart = 1469598103934665603ull;

}  // namespace

MusicStream::~MusicStream() {
    if (file_) std::fclose(file_);
}

std::unique_ptr<MusicStream> MusicStream::Open(std::string_view name, const std::string& cacheDir) {
    std::optional<MusicPlan> plan = PlanMusic(name);
    // A loop longer than the track would make the unsigned subtraction for head_ wrap round to a
    // huge length.
    if (!plan || plan->loop == 0 || plan->loop > plan->frames) return nullptr;
    std::unique_ptr<MusicStream> m(new MusicStream());
    m->plan_ = std::move(*plan);
    m->loop_ = m->plan_.loop;
    // The frames past the loop are the tail, and the same count at the start receives it: 1000
    // frames with a loop of 900 give a head_ of 100.
    m->head_ = m->plan_.frames - m->loop_;
    auto fade = static_cast<std::size_t>(kMusicFade * synth::kRate);
    m->fadeIn_ = std::min(m->loop_, fade);
    m->fadeOut_ = std::min(m->loop_, fade);
    // The tail folds onto the start once, and the fades lie apart from it and each other.
    if (m->head_ > m->loop_ || m->fadeIn_ > m->head_ || m->head_ + m->fadeOut_ > m->loop_)
        return nullptr;
    m->left_.resize(synth::LayerStream::kBlock);
    m->right_.resize(synth::LayerStream::kBlock);
    std::string path;
    if (!cacheDir.empty())
        path = (std::filesystem::path(cacheDir) / (std::string(name) + ".pcm")).string();
    if (!path.empty() && m->OpenCache(path)) return m;
    m->Analyse();
    // Analyse has run the synth to its end, so ReadLive needs a fresh one.
    m->Restart();
    if (!path.empty()) {
        m->WriteCache(path);
        // Writing used up some or all of the live stream. If the file cannot be taken over,
        // playback must still begin at frame 0.
        if (!m->OpenCache(path)) m->Restart();
    }
    return m;
}

// Members change only after every check has passed, so a false return leaves the live stream as it
// was.
bool MusicStream::OpenCache(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char magic[8];
    uint64_t frames = 0, sum = 0;
    bool ok = std::fread(magic, 1, 8, f) == 8 && std::memcmp(magic, kMagic, 8) == 0 &&
              std::fread(&frames, 8, 1, f) == 1 && std::fread(&sum, 8, 1, f) == 1 &&
              frames == loop_;
    if (ok) {
        // The whole file is checked once here, so a damaged one is never heard.
        std::vector<int16_t> buf(2 * kFileBlock);
        uint64_t h = kFnvStart;
        std::size_t left = loop_;
        while (ok && left > 0) {
            std::size_t n = std::min(left, kFileBlock);
            ok = std::fread(buf.data(), 4, n, f) == n;
            h = Fnv(h, buf.data(), 4 * n);
            left -= n;
        }
        // A byte left after the last frame also rejects the file. The seek then returns to the
        // first sample for Read.
        ok = ok && h == sum && std::fgetc(f) == EOF &&
             std::fseek(f, static_cast<long>(kHeader), SEEK_SET) == 0;
    }
    if (!ok) {
        std::fclose(f);
        return false;
    }
    if (file_) std::fclose(file_);
    file_ = f;
    fileAt_ = 0;
    stream_.reset();  // the live synth is not needed any more
    headSamples_ = {};
    return true;
}

// Expects a stream freshly restarted and consumes one loop of it. Errors are not reported; Open
// finds out by trying to open the result.
void MusicStream::WriteCache(const std::string& path) {
    static std::atomic<unsigned> serial{0};
    // Written beside and renamed over, so a reader never sees half a file.
    std::string temp =
        path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return;
    // The checksum is known only after the last sample, so a zero holds its place until then.
    uint64_t frames = loop_, sum = 0;
    bool ok = std::fwrite(kMagic, 1, 8, f) == 8 && std::fwrite(&frames, 8, 1, f) == 1 &&
              std::fwrite(&sum, 8, 1, f) == 1;
    std::vector<int16_t> buf(2 * kFileBlock);
    uint64_t h = kFnvStart;
    for (std::size_t left = loop_; ok && left > 0;) {
        std::size_t n = std::min(left, kFileBlock);
        ReadLive(buf.data(), n);
        h = Fnv(h, buf.data(), 4 * n);
        ok = std::fwrite(buf.data(), 4, n, f) == n;
        left -= n;
    }
    ok = ok && std::fseek(f, 16, SEEK_SET) == 0 && std::fwrite(&h, 8, 1, f) == 1;
    // The close comes first in the expression so that it runs even after a failed write, and its
    // own result counts because buffered data may be flushed only here.
    ok = (std::fclose(f) == 0) && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) std::filesystem::remove(temp, ec);
}

// If the seek fails, fileAt_ keeps its value; at the loop's end Read then sees it still equal to
// loop_ and writes silence.
void MusicStream::Rewind() {
    if (file_) {
        if (std::fseek(file_, static_cast<long>(kHeader), SEEK_SET) == 0) fileAt_ = 0;
        return;
    }
    Restart();
}

// Builds a new synth from the plan. Equal block counters make ReadLive fetch a block before it
// uses any sample.
void MusicStream::Restart() {
    stream_ = std::make_unique<synth::LayerStream>(plan_.layers, plan_.frames, plan_.effects());
    blockFrames_ = blockAt_ = 0;
}

// The offset is known only after the whole pass, so raw samples are kept just for the start and
// the closing fade. For the middle the lowest and highest values are enough, as the largest
// distance from the mean lies at one of them: -0.6 and 0.7 with a mean of 0.1 give 0.7.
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
        // The tail is already added into the head, so the sum covers exactly loop_ frames.
        mean_[c] = static_cast<float>((headSum[c] + restSum[c]) / static_cast<double>(loop_));
        for (std::size_t i = 0; i < head_; ++i) {
            float v = head[c][i] - mean_[c];
            if (i < fadeIn_) v *= static_cast<float>(i) / static_cast<float>(fadeIn_);
            head[c][i] = v;
            peak = std::max(peak, std::abs(v));
        }
        // When the head reaches right up to the fade there is no middle, and lo and hi are still
        // infinite; using them would make the peak infinite.
        if (head_ < fadeFrom)
            peak = std::max({peak, std::abs(hi[c] - mean_[c]), std::abs(lo[c] - mean_[c])});
        for (std::size_t k = 0; k < fadeOut_; ++k) {
            float v = end[c][k] - mean_[c];
            // Falls to exactly zero on the last frame: a fade of 4 frames gives 0.75, 0.5, 0.25,
            // 0. ReadLive must use the same formula, or the measured peak no longer fits what is
            // played.
            v *= static_cast<float>(loop_ - 1 - (fadeFrom + k)) / static_cast<float>(fadeOut_);
            peak = std::max(peak, std::abs(v));
        }
    }
    // A track with no signal has a peak of 0 and gets a gain of 0 instead of a division by zero.
    gain_ = peak > 0 ? kPeak * 32767.0 / peak : 0.0;
    headSamples_.resize(2 * head_);
    for (std::size_t i = 0; i < head_; ++i)
        for (int c = 0; c < 2; ++c) headSamples_[2 * i + c] = ToSample(head[c][i] * gain_);
}

void MusicStream::Read(int16_t* out, std::size_t frames) {
    if (!file_) {
        ReadLive(out, frames);
        return;
    }
    while (frames > 0) {
        if (fileAt_ == loop_) Rewind();
        std::size_t want = std::min(frames, loop_ - fileAt_);
        std::size_t got = fileAt_ == loop_ ? 0 : std::fread(out, 4, want, file_);
        if (got == 0) {
            // A file that fails after its check (deleted under us still reads): silence, not noise.
            std::memset(out, 0, 4 * frames);
            return;
        }
        // A short read is not an error here; the loop asks again for the rest.
        fileAt_ += got;
        out += 2 * got;
        frames -= got;
    }
}

// blockAt_ survives between calls, so a request may end in the middle of a block and the next one
// carries on from there.
void MusicStream::ReadLive(int16_t* out, std::size_t frames) {
    const std::size_t fadeFrom = loop_ - fadeOut_;
    while (frames > 0) {
        if (blockAt_ == blockFrames_) {
            // Once the loop's frames are out, the remaining tail is not synthesized again, because
            // headSamples_ already contains it.
            if (stream_->Played() >= loop_) Restart();
            blockFrames_ = stream_->Next(left_.data(), right_.data());
            blockAt_ = 0;
            if (blockFrames_ == 0) {
                Restart();
                continue;
            }
        }
        // Played() already includes the current block, so subtracting its length gives the track
        // position of left_[0].
        std::size_t first = stream_->Played() - blockFrames_;
        for (; blockAt_ < blockFrames_ && frames > 0; ++blockAt_) {
            std::size_t at = first + blockAt_;
            if (at >= loop_) {
                // Marking the block as used up leads to the restart above. With a loop of 10000
                // and blocks of 4096, the third block starts at 8192 and gives 1808 frames before
                // this point.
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
