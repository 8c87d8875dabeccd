/*
 * Mixes tones and noise into a sample buffer. Tone and Noise add to what is there, shaped by
 * Envelope::At, and drop whatever runs past the buffer's end. Sums may pass 1, so Normalise
 * belongs after the last of them.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace artgen {

float Envelope::At(float t, float length) const {
    if (t < 0 || t > length) return 0;
    float level = t < attack           ? t / attack
                  : t < attack + decay ? 1 - (1 - sustain) * (t - attack) / decay
                                       : sustain;
    // Release scales whatever level the earlier stages gave, so a short sound still fades out.
    // With sustain 0.2, release 0.1 and length 0.5, t = 0.45 in the hold gives 0.2 * 0.05 / 0.1 =
    // 0.1. A release of 0 skips the division.
    const float untilEnd = length - t;
    if (untilEnd < release) level *= untilEnd / release;
    return level;
}

void Sound::Tone(float start, float length, float frequency, float gain, Wave wave, Envelope env,
                 float slide) {
    const size_t from = size_t(start * kSampleRate);
    const size_t count = size_t(length * kSampleRate);
    double phase = 0;
    for (size_t i = 0; i < count && from + i < samples.size(); ++i) {
        const float t = float(i) / kSampleRate;
        const double f = frequency * std::pow(double(slide), double(t / length));
        // Summing the phase keeps the wave continuous while the frequency slides: 420 Hz with
        // slide 2.4 passes about 651 Hz halfway and nears 1008 Hz.
        phase += f / kSampleRate;
        const double p = phase - std::floor(phase);
        float v = 0;
        switch (wave) {
        case Wave::Sine:
            v = float(std::sin(6.283185307 * p));
            break;
        case Wave::Triangle:
            v = float(4 * std::fabs(p - 0.5) - 1);
            break;
        case Wave::Square:
            v = p < 0.5 ? 1.0f : -1.0f;
            break;
        case Wave::Saw:
            v = float(2 * p - 1);
            break;
        }
        samples[from + i] += v * gain * env.At(t, length);
    }
}

void Sound::Noise(float start, float length, float gain, Envelope env, float cutoff, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> white(-1, 1);
    // Share of the gap to the new random value closed per sample: about 0.51 at 5000 Hz, less at
    // lower cutoffs.
    const float k = 1 - std::exp(-6.2831853f * cutoff / kSampleRate);
    float low = 0;
    const size_t from = size_t(start * kSampleRate);
    const size_t count = size_t(length * kSampleRate);
    for (size_t i = 0; i < count && from + i < samples.size(); ++i) {
        low += k * (white(rng) - low);
        samples[from + i] += low * gain * env.At(float(i) / kSampleRate, length);
    }
}

void Sound::Normalise(float peak) {
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    // A silent buffer would divide by zero below.
    if (loudest <= 0) return;
    for (float& s : samples)
        s *= peak / loudest;
}

} // namespace artgen
