#pragma once
#include <cstddef>
#include <vector>

// Simple sound synthesis for the generated sounds: tones and noise shaped by envelopes,
// mixed into a buffer of mono samples in -1..1.
namespace artgen {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw };

// Attack, decay to the sustain level, hold, release; seconds.
struct Envelope {
    float attack = 0.005f, decay = 0.1f, sustain = 0.6f, release = 0.2f;
    float At(float t, float length) const;
};

struct Sound {
    std::vector<float> samples;
    explicit Sound(float seconds) : samples(size_t(seconds * kSampleRate), 0.0f) {}
    float Seconds() const { return float(samples.size()) / kSampleRate; }

    // Adds a tone from `start` for `length` seconds; `slide` multiplies the frequency
    // over the tone (1: steady).
    void Tone(float start, float length, float frequency, float gain, Wave wave, Envelope env,
              float slide = 1);
    // Adds noise, smoothed by a one-pole low pass at `cutoff` Hz.
    void Noise(float start, float length, float gain, Envelope env, float cutoff, unsigned seed = 1);
    // Scales so that the loudest sample reaches `peak`.
    void Normalise(float peak = 0.8f);
};

} // namespace artgen
