// AudioSource: a player on an object. An effects source plays clips once (PlayOneShot); a music
// source plays its `clip` (Play), loops when `loop` is set, and follows `volume` changes at once.
// Every request is also recorded in the automation event log.
#pragma once

#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace nebrix::platform {

class AudioSource : public Component {
    NEBRIX_CLASS(AudioSource)
public:
    AudioClipPtr clip;
    bool loop = false;
    bool music = false;  // reports as music in the event log

    void PlayOneShot(const AudioClipPtr& c, float volume);
    void Play();
    void Stop();
    float volume() const { return volume_; }
    void SetVolume(float v);
    bool isPlaying() const { return playing_; }

private:
    float volume_ = 1;
    bool playing_ = false;
};

}  // namespace nebrix::platform
