#pragma once
#include <vector>

#include "runtime/audio/audio.hpp"
#include "runtime/component.hpp"

namespace rg {

class AudioClip;

// Plays a clip from a scene object: music (looping) or sounds. Deactivating the object
// stops it. Volume and loop changes reach a sound that is already playing.
class AudioSource final : public Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1; // 0..1
    bool loop = false;
    bool playOnAwake = false; // plays `clip` each time the object is enabled

    const AudioClip* Clip() const { return clip; }
    void SetClip(const AudioClip* c) { clip = c; }
    float Volume() const { return volume; }
    void SetVolume(float v);
    bool Loop() const { return loop; }
    void SetLoop(bool l);

    // Plays `clip` from its start (again, when it was playing); nothing without a clip.
    void Play();
    void Stop();
    // Plays a clip over whatever plays, at volume × `volumeScale`; not counted by IsPlaying.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    bool IsPlaying() const;
    // Seconds into the clip.
    float Time() const;

    void OnCreate() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Audio& GetAudio() const;

    VoiceId voice_;
    std::vector<VoiceId> oneShots_;
    float appliedVolume_ = 1;
    bool appliedLoop_ = false;
};

} // namespace rg
