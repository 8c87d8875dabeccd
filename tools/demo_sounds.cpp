// Sounds of the demo scene: a bell chime, a looping hum and a whoosh.
#include "generator.hpp"
#include "synth.hpp"

namespace artgen {
namespace {

bool DemoSounds(const std::filesystem::path& out) {
    Sound chime(1.2f);
    const Envelope bell{0.002f, 1.1f, 0.0f, 0.05f};
    chime.Tone(0, 1.2f, 880, 0.6f, Wave::Sine, bell);
    chime.Tone(0, 1.2f, 1320, 0.3f, Wave::Sine, bell);
    chime.Tone(0, 0.6f, 2640, 0.15f, Wave::Sine, {0.002f, 0.5f, 0.0f, 0.05f});
    chime.Normalise(0.7f);

    // Whole periods of every partial in 4 s, so the loop joins without a click.
    Sound hum(4.0f);
    const Envelope steady{0.0f, 0.0f, 1.0f, 0.0f};
    for (float f : {110.0f, 165.0f, 220.0f, 277.5f})
        hum.Tone(0, 4.0f, f, 0.2f, Wave::Triangle, steady);
    hum.Tone(0, 4.0f, 55.0f, 0.25f, Wave::Sine, steady);
    hum.Normalise(0.35f);

    Sound whoosh(0.6f);
    whoosh.Noise(0, 0.6f, 0.8f, {0.15f, 0.2f, 0.5f, 0.25f}, 1800);
    whoosh.Normalise(0.6f);

    return SaveWav(chime.samples, kSampleRate, out / "sounds/demo/chime.wav") &&
           SaveWav(hum.samples, kSampleRate, out / "sounds/demo/hum.wav") &&
           SaveWav(whoosh.samples, kSampleRate, out / "sounds/demo/whoosh.wav");
}

} // namespace
} // namespace artgen

RG_GENERATOR("demo sounds", artgen::DemoSounds);
