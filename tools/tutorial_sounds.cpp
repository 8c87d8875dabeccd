// Sounds of the tutorial level in "sounds/tutorial/": a wooden knock for a hit on a practice
// target, a crack for its break, a soft two-note chime when an instruction appears, a rising
// fanfare for the win panel and a falling one for the loss panel.
#include "generator.hpp"
#include "synth.hpp"

namespace artgen {
namespace {

bool TutorialSounds(const std::filesystem::path& out) {
    const std::filesystem::path dir = out / "sounds/tutorial";
    Sound knock(0.2f);
    knock.Tone(0, 0.15f, 420, 0.6f, Wave::Triangle, {0.001f, 0.1f, 0.0f, 0.04f}, 0.5f);
    knock.Noise(0, 0.05f, 0.3f, {0.001f, 0.04f, 0.0f, 0.01f}, 2500, 3);
    knock.Normalise(0.6f);

    Sound crack(0.5f);
    crack.Noise(0, 0.4f, 0.9f, {0.001f, 0.25f, 0.0f, 0.1f}, 1800, 7);
    crack.Tone(0, 0.3f, 220, 0.5f, Wave::Saw, {0.001f, 0.2f, 0.0f, 0.08f}, 0.6f);
    crack.Normalise(0.7f);

    Sound chime(0.5f);
    chime.Tone(0, 0.25f, 880, 0.4f, Wave::Sine, {0.005f, 0.2f, 0.0f, 0.05f}, 1.0f);
    chime.Tone(0.12f, 0.35f, 1320, 0.35f, Wave::Sine, {0.005f, 0.3f, 0.0f, 0.05f}, 1.0f);
    chime.Normalise(0.5f);

    Sound won(1.2f);
    const float up[] = {523, 659, 784, 1047};
    for (int i = 0; i < 4; ++i)
        won.Tone(0.15f * float(i), i == 3 ? 0.7f : 0.2f, up[i], 0.5f, Wave::Triangle,
                 {0.005f, 0.15f, 0.3f, 0.2f}, 1.0f);
    won.Normalise(0.7f);

    Sound lost(1.2f);
    const float down[] = {440, 370, 311, 233};
    for (int i = 0; i < 4; ++i)
        lost.Tone(0.2f * float(i), i == 3 ? 0.6f : 0.25f, down[i], 0.5f, Wave::Square,
                  {0.005f, 0.2f, 0.2f, 0.2f}, 1.0f);
    lost.Normalise(0.55f);

    bool ok = SaveWav(knock.samples, kSampleRate, dir / "target_hit.wav");
    ok = SaveWav(crack.samples, kSampleRate, dir / "target_break.wav") && ok;
    ok = SaveWav(chime.samples, kSampleRate, dir / "instruction.wav") && ok;
    ok = SaveWav(won.samples, kSampleRate, dir / "won.wav") && ok;
    return SaveWav(lost.samples, kSampleRate, dir / "lost.wav") && ok;
}

} // namespace
} // namespace artgen

RG_GENERATOR("tutorial sounds", artgen::TutorialSounds);
