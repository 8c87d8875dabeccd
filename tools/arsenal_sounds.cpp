// Sounds of the arsenal: one shot sound per weapon, the flame thrower's two flame loops and
// the impacts of the bullets (explosion, splash, heal chime, arrow thud, spark).
#include "generator.hpp"
#include "synth.hpp"

namespace artgen {
namespace {

// Mixes a burst of noise over the whole length with a tone under the first 60 percent. The
// envelopes' times scale with length, so a 0.3 second shot decays over 0.12 seconds and a longer
// one rings proportionally longer.
Sound Gunshot(float length, float cutoff, float thump, float gain) {
    Sound s(length);
    s.Noise(0, length, gain, {0.001f, length * 0.4f, 0.0f, 0.05f}, cutoff, 7);
    s.Tone(0, length * 0.6f, thump, 0.6f, Wave::Sine, {0.001f, length * 0.4f, 0.0f, 0.05f}, 0.5f);
    // Levelling comes after both layers are in, so gain sets the noise's balance against the
    // tone's 0.6 rather than the final loudness.
    s.Normalise(0.8f);
    return s;
}

// A loop of filtered noise with a steady tone under it; whole periods so it joins cleanly.
Sound FlameLoop(float cutoff, float tone, unsigned seed) {
    // The tone must fit a whole number of periods into these 2 seconds, so its frequency has to be
    // a multiple of 0.5 Hz: 55 gives 110 periods and 440 gives 880.
    Sound s(2.0f);
    // The level is flat from start to end; a fade at either end would be heard as a pulse on each
    // repeat.
    const Envelope steady{0.0f, 0.0f, 1.0f, 0.0f};
    s.Noise(0, 2.0f, 0.7f, steady, cutoff, seed);
    s.Tone(0, 2.0f, tone, 0.15f, Wave::Triangle, steady);
    s.Normalise(0.5f);
    return s;
}

bool ArsenalSounds(const std::filesystem::path& out) {
    const std::filesystem::path dir = out / "sounds/weapons";
    Sound healer(0.25f);
    healer.Tone(0, 0.2f, 700, 0.5f, Wave::Sine, {0.002f, 0.15f, 0.0f, 0.04f}, 1.8f);
    healer.Noise(0, 0.05f, 0.2f, {0.001f, 0.04f, 0.0f, 0.01f}, 4000);
    healer.Normalise(0.6f);

    Sound bow(0.35f);
    bow.Tone(0, 0.3f, 180, 0.6f, Wave::Triangle, {0.001f, 0.25f, 0.0f, 0.05f}, 0.8f);
    bow.Noise(0, 0.08f, 0.3f, {0.001f, 0.06f, 0.0f, 0.02f}, 2500, 3);
    bow.Normalise(0.7f);

    Sound mighty(0.4f);
    // The two waves start an octave apart, at 1400 and 700.
    mighty.Tone(0, 0.35f, 1400, 0.4f, Wave::Saw, {0.001f, 0.3f, 0.0f, 0.05f}, 0.3f);
    mighty.Tone(0, 0.35f, 700, 0.3f, Wave::Square, {0.001f, 0.3f, 0.0f, 0.05f}, 0.4f);
    mighty.Normalise(0.6f);

    Sound launcher(0.35f);
    launcher.Tone(0, 0.25f, 110, 0.8f, Wave::Sine, {0.001f, 0.2f, 0.0f, 0.05f}, 0.6f);
    launcher.Noise(0, 0.12f, 0.4f, {0.001f, 0.1f, 0.0f, 0.02f}, 900, 5);
    launcher.Normalise(0.8f);

    Sound explosion(0.9f);
    explosion.Noise(0, 0.9f, 1.0f, {0.002f, 0.6f, 0.0f, 0.2f}, 600, 11);
    explosion.Tone(0, 0.5f, 60, 0.7f, Wave::Sine, {0.002f, 0.4f, 0.0f, 0.1f}, 0.6f);
    explosion.Normalise(0.85f);

    Sound splash(0.5f);
    splash.Noise(0, 0.5f, 0.8f, {0.01f, 0.35f, 0.0f, 0.1f}, 3000, 13);
    splash.Tone(0, 0.3f, 400, 0.2f, Wave::Sine, {0.005f, 0.2f, 0.0f, 0.05f}, 1.6f);
    splash.Normalise(0.6f);

    Sound chime(0.8f);
    const Envelope bell{0.002f, 0.7f, 0.0f, 0.05f};
    chime.Tone(0, 0.8f, 988, 0.5f, Wave::Sine, bell);
    // The second note starts 0.08 seconds late and ends at 0.78, just inside the 0.8 second
    // buffer. The pair is about a perfect fourth apart (1319 / 988 = 1.335).
    chime.Tone(0.08f, 0.7f, 1319, 0.4f, Wave::Sine, bell);
    chime.Normalise(0.6f);

    Sound thud(0.2f);
    thud.Tone(0, 0.15f, 140, 0.7f, Wave::Sine, {0.001f, 0.1f, 0.0f, 0.04f}, 0.7f);
    thud.Noise(0, 0.05f, 0.3f, {0.001f, 0.04f, 0.0f, 0.01f}, 1200, 17);
    thud.Normalise(0.6f);

    Sound spark(0.3f);
    spark.Noise(0, 0.3f, 0.7f, {0.001f, 0.2f, 0.0f, 0.05f}, 8000, 19);
    spark.Tone(0, 0.2f, 2200, 0.2f, Wave::Square, {0.001f, 0.15f, 0.0f, 0.05f}, 0.5f);
    spark.Normalise(0.5f);

    // The chain stops at the first file that cannot be written, so later ones are then not saved
    // and the generator reports failure. A new sound has to be added to this chain to be written
    // and counted in the result.
    return SaveWav(Gunshot(0.3f, 2600, 160, 1.0f).samples, kSampleRate, dir / "rifle_shot.wav") &&
           SaveWav(Gunshot(0.5f, 1600, 90, 1.0f).samples, kSampleRate, dir / "scatter_shot.wav") &&
           SaveWav(Gunshot(0.45f, 5000, 220, 1.0f).samples, kSampleRate, dir / "marksman_shot.wav") &&
           SaveWav(launcher.samples, kSampleRate, dir / "launcher_shot.wav") &&
           SaveWav(healer.samples, kSampleRate, dir / "healer_shot.wav") &&
           SaveWav(bow.samples, kSampleRate, dir / "bow_release.wav") &&
           SaveWav(FlameLoop(1400, 55, 23).samples, kSampleRate, dir / "flame_loop.wav") &&
           SaveWav(FlameLoop(5200, 440, 29).samples, kSampleRate, dir / "frost_loop.wav") &&
           SaveWav(mighty.samples, kSampleRate, dir / "all_mighty_shot.wav") &&
           SaveWav(explosion.samples, kSampleRate, dir / "explosion.wav") &&
           SaveWav(splash.samples, kSampleRate, dir / "splash.wav") &&
           SaveWav(chime.samples, kSampleRate, dir / "heal_chime.wav") &&
           SaveWav(thud.samples, kSampleRate, dir / "arrow_thud.wav") &&
           SaveWav(spark.samples, kSampleRate, dir / "spark.wav");
}

} // namespace
} // namespace artgen

RG_GENERATOR("arsenal sounds", artgen::ArsenalSounds);
