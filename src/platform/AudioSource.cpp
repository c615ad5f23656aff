/*
 * Turns play, stop and volume requests into calls on the engine's current audio backend, logging
 * plays and music volume changes first when the event log is enabled. The music flag decides
 * whether a request drives the backend's single music track or a one-shot effect.
 */
#include "platform/AudioSource.h"

#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/EventLog.h"

namespace nebrix::platform {

// Uses the caller's volume and leaves playing_ alone, so Stop does not react to sounds started
// here.
void AudioSource::PlayOneShot(const AudioClipPtr& c, float v) {
    if (!c) return;
    if (EventLog::IsEnabled())
        EventLog::Record({{"type", "sound"}, {"name", c->name}, {"volume", v}});
    Engine::Current().audio().PlayOneShot(*c, v);
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    if (music) {
        // Music is logged under its tag when it has one, otherwise under its clip name.
        if (EventLog::IsEnabled())
            EventLog::Record({{"type", "music"},
                              {"name", clip->tag.empty() ? clip->name : clip->tag},
                              {"volume", volume_}});
        Engine::Current().audio().PlayMusic(*clip, volume_, loop);
    } else {
        if (EventLog::IsEnabled())
            EventLog::Record({{"type", "sound"}, {"name", clip->name}, {"volume", volume_}});
        Engine::Current().audio().PlayOneShot(*clip, volume_);
    }
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    if (music) Engine::Current().audio().StopMusic();
}

void AudioSource::SetVolume(float v) {
    volume_ = v;
    if (music) {
        if (EventLog::IsEnabled()) EventLog::Record({{"type", "music_volume"}, {"volume", v}});
        Engine::Current().audio().SetMusicVolume(v);
    }
}

}  // namespace nebrix::platform
