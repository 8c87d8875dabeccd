#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/subsystem.hpp"

struct Mix_Chunk;

namespace rg {

class Runtime;
class AudioClip;

// One sound being played; stays safe to use after the sound ended.
struct VoiceId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool IsValid() const { return index != UINT32_MAX; }
    bool operator==(const VoiceId&) const = default;
};

// The runtime's sound (runtime.Service<Audio>()). Silent until OpenDevice succeeds; the
// window app opens the device, tests and headless runs stay silent. Both keep the same
// clock: a voice runs on real (unscaled) seconds, as a sound card does, so music and
// sounds go on while the game is paused; a voice that does not loop stops being
// "playing" once its clip's length has passed, a looping one plays until stopped.
class Audio final : public Subsystem {
public:
    explicit Audio(Runtime& runtime);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the sound device through SDL2_mixer; false (staying silent) when none opens.
    bool OpenDevice();
    bool HasDevice() const { return device_; }

    VoiceId Play(const AudioClip& clip, float volume, bool loop);
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    // Seconds into the clip (within the current repeat of a looping voice); 0 when ended.
    double Time(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    // Takes effect on the playing voice: a voice that stops looping ends with its current repeat.
    void SetLoop(VoiceId voice, bool loop);
    int PlayingCount() const;

    void BeginFrame() override;

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        double length = 0;
        double elapsed = 0; // real seconds since it started
        float volume = 1;
        bool loop = false;
        bool live = false;
        int channel = -1; // mixer channel with a device
        uint32_t generation = 0;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void End(Voice& v);
    Mix_Chunk* Chunk(const AudioClip& clip);
    void Advance(Voice& v, double dt);

    Runtime& runtime_;
    std::vector<Voice> voices_;
    std::vector<uint32_t> channelVoice_; // voice index playing on each mixer channel
    std::unordered_map<const AudioClip*, Mix_Chunk*> chunks_;
    bool device_ = false;
};

} // namespace rg
