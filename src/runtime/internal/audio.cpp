/*
 * Plays clips as voices, with or without a sound device. With a device, each voice sits on an
 * SDL_mixer channel and ends when the mixer says so; without one, elapsed time alone decides, so
 * game code sees voices start and end either way. Voice slots are reused, and a VoiceId pairs the
 * slot with a generation so that old handles go stale. A voice's channel and channelVoice_ point
 * at each other and must change together, and BeginFrame retires the voices that have finished.
 */
#include "runtime/audio/audio.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/runtime.hpp"

namespace rg {
namespace {

constexpr int kChannels = 32;
constexpr uint32_t kNoVoice = UINT32_MAX;

int MixerVolume(float v) {
    // Volumes outside 0 to 1 are clamped; 0.5 gives 64 of the mixer's 128 steps.
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

Audio::Audio(Runtime& runtime) : runtime_(runtime) {
    voices_.reserve(64);
}

Audio::~Audio() {
    if (!device_) return;
    // Channels are halted before the chunks they play from are freed.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::OpenDevice() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        runtime_.Log().Warning(std::string("No sound device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        runtime_.Log().Warning(std::string("No sound device (") + Mix_GetError() + "); playing silently");
        // Undoes the successful init above, since the destructor does nothing when device_ is
        // false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, kNoVoice);
    device_ = true;
    return true;
}

Audio::Voice* Audio::Find(VoiceId id) {
    if (id.index >= voices_.size()) return nullptr;
    Voice& v = voices_[id.index];
    // If slot 3 was handed out with generation 5 and then reused with 6, an id holding 5 no longer
    // finds anything.
    return v.live && v.generation == id.generation ? &v : nullptr;
}

const Audio::Voice* Audio::Find(VoiceId id) const {
    return const_cast<Audio*>(this)->Find(id);
}

Mix_Chunk* Audio::Chunk(const AudioClip& clip) {
    auto it = chunks_.find(&clip);
    // A failed decode is cached as null, so a broken clip logs its error once and is not decoded
    // again on each play.
    if (it != chunks_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes().data(), int(clip.Bytes().size()));
    // The 1 makes the loader close `rw`, even when decoding fails.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) runtime_.Log().Error("Sound '" + clip.AssetPath() + "' cannot be decoded: " + Mix_GetError());
    chunks_.emplace(&clip, chunk);
    return chunk;
}

VoiceId Audio::Play(const AudioClip& clip, float volume, bool loop) {
    uint32_t index = 0;
    while (index < voices_.size() && voices_[index].live)
        ++index;
    if (index == voices_.size()) voices_.emplace_back();
    // Taken only after the vector may have grown, because growth would invalidate the reference.
    Voice& v = voices_[index];
    v.clip = &clip;
    v.length = clip.LengthSeconds();
    v.elapsed = 0;
    v.volume = volume;
    v.loop = loop;
    v.live = true;
    v.channel = -1;
    ++v.generation;
    if (device_) {
        Mix_Chunk* chunk = Chunk(clip);
        int channel = chunk ? Mix_PlayChannel(-1, chunk, loop ? -1 : 0) : -1;
        if (channel < 0) {
            if (chunk)
                runtime_.Log().Warning("Sound '" + clip.AssetPath() + "' not played: every channel is busy");
            // The caller still gets an id, but it belongs to a dead voice, so IsPlaying is false
            // and the other calls do nothing.
            v.live = false;
            return {index, v.generation};
        }
        // A channel taken over from a voice that the mixer already finished.
        if (channelVoice_[size_t(channel)] != kNoVoice && channelVoice_[size_t(channel)] != index)
            voices_[channelVoice_[size_t(channel)]].live = false;
        // The earlier voice had to be retired first; otherwise it would poll this channel and take
        // the new sound for its own.
        channelVoice_[size_t(channel)] = index;
        v.channel = channel;
        Mix_Volume(channel, MixerVolume(volume));
    } else if (!loop && v.length <= 0) {
        v.live = false; // an empty clip is over at once
    }
    return {index, v.generation};
}

void Audio::End(Voice& v) {
    if (v.channel >= 0) {
        Mix_HaltChannel(v.channel);
        channelVoice_[size_t(v.channel)] = kNoVoice;
    }
    v.channel = -1;
    v.live = false;
}

void Audio::Stop(VoiceId id) {
    if (Voice* v = Find(id)) End(*v);
}

void Audio::StopAll() {
    for (Voice& v : voices_)
        if (v.live) End(v);
}

bool Audio::IsPlaying(VoiceId id) const {
    return Find(id) != nullptr;
}

double Audio::Time(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v || v->length <= 0) return 0;
    // A looping 2 s clip with 7.5 s elapsed reports 1.5; a single play stops at the clip's length.
    return v->loop ? std::fmod(v->elapsed, v->length) : std::min(v->elapsed, v->length);
}

void Audio::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) {
        v->volume = volume;
        if (v->channel >= 0) Mix_Volume(v->channel, MixerVolume(volume));
    }
}

void Audio::SetLoop(VoiceId id, bool loop) {
    Voice* v = Find(id);
    if (!v || v->loop == loop) return;
    v->loop = loop;
    if (loop || v->length <= 0) return;
    // The repeat in progress is the last one.
    v->elapsed = std::fmod(v->elapsed, v->length);
    // The channel was started with endless repeats, so it needs a time limit. With 1.5 s of a 2 s
    // clip elapsed it expires in 500 ms, rounded up so that the end is not cut off.
    if (v->channel >= 0) Mix_ExpireChannel(v->channel, int(std::ceil((v->length - v->elapsed) * 1000.0)));
}

int Audio::PlayingCount() const {
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.live; }));
}

void Audio::Advance(Voice& v, double dt) {
    v.elapsed += dt;
    if (v.channel >= 0) {
        // While there is a channel the mixer decides when the sound is over, and `elapsed` serves
        // only for reporting the time.
        if (Mix_Playing(v.channel)) return;
        if (v.loop) {
            // Looping was switched on after a single play had begun: start it again.
            if (Mix_Chunk* chunk = Chunk(*v.clip); chunk && Mix_PlayChannel(v.channel, chunk, -1) >= 0)
                return;
        }
        channelVoice_[size_t(v.channel)] = kNoVoice;
        v.channel = -1;
        v.live = false;
        return;
    }
    // The epsilon keeps rounding in the summed frame times from holding a finished voice for an
    // extra frame.
    if (!v.loop && v.elapsed + Clock::kEpsilon >= v.length) v.live = false;
}

void Audio::BeginFrame() {
    const double dt = runtime_.GetClock().UnscaledDeltaTime();
    for (Voice& v : voices_)
        if (v.live) Advance(v, dt);
}

} // namespace rg
