/*
 * Drives one main voice and any number of overlapping one-shots through the shared Audio service,
 * holding only their ids. Play and the setters record the volume and loop values they send;
 * LateUpdate compares the public fields with those records and forwards a difference, and
 * OnDisable stops whatever is still tracked.
 */
#include "runtime/audio/audio_source.hpp"

#include <algorithm>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"

namespace rg {

Audio& AudioSource::GetAudio() const {
    return GetRuntime().Service<Audio>();
}

void AudioSource::SetVolume(float v) {
    volume = v;
    appliedVolume_ = v;
    GetAudio().SetVolume(voice_, v);
}

void AudioSource::SetLoop(bool l) {
    loop = l;
    appliedLoop_ = l;
    GetAudio().SetLoop(voice_, l);
}

void AudioSource::Play() {
    Audio& audio = GetAudio();
    // Stopped before the clip check, so calling Play with no clip still ends the previous sound.
    audio.Stop(voice_);
    voice_ = {};
    if (!clip) return;
    voice_ = audio.Play(*clip, volume, loop);
    appliedVolume_ = volume;
    appliedLoop_ = loop;
}

void AudioSource::Stop() {
    GetAudio().Stop(voice_);
    voice_ = {};
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    Audio& audio = GetAudio();
    // Ended one-shots are dropped on each call to keep the list from growing; the rest stay so
    // that OnDisable can stop them.
    oneShots_.erase(
        std::remove_if(oneShots_.begin(), oneShots_.end(), [&](VoiceId v) { return !audio.IsPlaying(v); }),
        oneShots_.end());
    // The volume is fixed at the start: 0.5 scaled by 0.5 plays at 0.25, and later volume changes
    // reach only voice_.
    oneShots_.push_back(audio.Play(*oneShot, volume * volumeScale, false));
}

bool AudioSource::IsPlaying() const {
    return voice_.IsValid() && GetAudio().IsPlaying(voice_);
}

float AudioSource::Time() const {
    return float(GetAudio().Time(voice_));
}

// The audio service is made with the first source rather than at the first sound: a sound
// may start inside a trigger callback, while the frame walks the runtime's services.
void AudioSource::OnCreate() {
    GetAudio();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::LateUpdate() {
    // Fields written directly (content, state restore) reach the playing sound too.
    if (!voice_.IsValid()) return;
    if (volume != appliedVolume_) SetVolume(volume);
    if (loop != appliedLoop_) SetLoop(loop);
}

void AudioSource::OnDisable() {
    // The service may be absent here, so it is looked up with a null check; the ids are cleared
    // either way.
    if (Audio* audio = GetRuntime().FindService<Audio>()) {
        audio->Stop(voice_);
        for (VoiceId v : oneShots_)
            audio->Stop(v);
    }
    voice_ = {};
    oneShots_.clear();
}

RG_REGISTER_TYPE(AudioSource, "AudioSource") {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Reported("isPlaying", &AudioSource::IsPlaying);
}

} // namespace rg
