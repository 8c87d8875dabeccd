// Sounds of the special enemies: the bomber's explosion, the ranger's crossbow shot and
// the shooter's cannon, and the impacts of their bolts and shells.
#include "generator.hpp"
#include "synth.hpp"

namespace artgen {
namespace {

// Builds five short sounds by layering one noise burst and one pitched tone each, then writes them
// as WAV files under sounds/enemies. Normalise runs after both layers of a sound are in, so it
// acts on the finished mix. The sounds share no state. The registration at the end hands the
// function to the main program, which calls it with the output folder and reports a false result
// by name.
bool EnemySounds(const std::filesystem::path& out) {
    const std::filesystem::path dir = out / "sounds/enemies";
    Sound explosion(1.1f);
    explosion.Noise(0, 1.0f, 1.0f, {0.002f, 0.6f, 0.0f, 0.3f}, 700, 11);
    explosion.Tone(0, 0.7f, 70, 0.8f, Wave::Sine, {0.002f, 0.5f, 0.0f, 0.2f}, 0.5f);
    explosion.Normalise(0.9f);

    Sound bolt(0.3f);
    bolt.Tone(0, 0.25f, 1300, 0.5f, Wave::Triangle, {0.001f, 0.2f, 0.0f, 0.04f}, 0.45f);
    bolt.Noise(0, 0.06f, 0.3f, {0.001f, 0.05f, 0.0f, 0.01f}, 3000, 5);
    bolt.Normalise(0.6f);

    Sound cannon(0.45f);
    cannon.Noise(0, 0.35f, 0.9f, {0.001f, 0.2f, 0.0f, 0.1f}, 1200, 13);
    cannon.Tone(0, 0.3f, 110, 0.7f, Wave::Sine, {0.001f, 0.25f, 0.0f, 0.05f}, 0.6f);
    cannon.Normalise(0.75f);

    Sound zap(0.25f);
    zap.Tone(0, 0.2f, 900, 0.5f, Wave::Square, {0.001f, 0.15f, 0.0f, 0.04f}, 2.0f);
    zap.Noise(0, 0.1f, 0.2f, {0.001f, 0.08f, 0.0f, 0.02f}, 5000, 17);
    zap.Normalise(0.5f);

    Sound thud(0.3f);
    thud.Noise(0, 0.25f, 0.8f, {0.001f, 0.12f, 0.0f, 0.1f}, 900, 19);
    thud.Tone(0, 0.2f, 160, 0.5f, Wave::Sine, {0.001f, 0.15f, 0.0f, 0.05f}, 0.7f);
    thud.Normalise(0.7f);

    // SaveWav stands left of && so it runs even when an earlier file failed; written the other way
    // round, one failure would skip all the later files.
    bool ok = SaveWav(explosion.samples, kSampleRate, dir / "explosion.wav");
    ok = SaveWav(bolt.samples, kSampleRate, dir / "crossbow.wav") && ok;
    ok = SaveWav(cannon.samples, kSampleRate, dir / "cannon.wav") && ok;
    ok = SaveWav(zap.samples, kSampleRate, dir / "bolt_impact.wav") && ok;
    return SaveWav(thud.samples, kSampleRate, dir / "shell_impact.wav") && ok;
}

} // namespace
} // namespace artgen

RG_GENERATOR("enemy sounds", artgen::EnemySounds);
