// Sounds of the power-ups in "sounds/powerups/": the button tap of each kind (a rising zap for
// the fire rate, a falling sweep for slow time, a bright chime for wall healing, a coin
// cascade for free ammunition) and the slow-time loop, a low pulsing drone that repeats
// without a click (whole cycles of its pulse fill it).
#include <string>

#include "generator.hpp"
#include "synth.hpp"

namespace artgen {
namespace {

Sound AttackRateClick() {
    Sound s(0.4f);
    s.Tone(0, 0.3f, 300, 0.5f, Wave::Saw, {0.005f, 0.1f, 0.3f, 0.1f}, 3.2f);
    s.Tone(0.05f, 0.3f, 600, 0.3f, Wave::Square, {0.005f, 0.1f, 0.2f, 0.1f}, 2.5f);
    s.Noise(0, 0.12f, 0.2f, {0.002f, 0.08f, 0.0f, 0.03f}, 7000, 11);
    s.Normalise(0.6f);
    return s;
}

Sound SlowTimeClick() {
    Sound s(0.7f);
    s.Tone(0, 0.65f, 880, 0.5f, Wave::Sine, {0.01f, 0.3f, 0.4f, 0.25f}, 0.25f);
    s.Tone(0.02f, 0.6f, 1320, 0.2f, Wave::Triangle, {0.01f, 0.3f, 0.3f, 0.25f}, 0.25f);
    s.Normalise(0.6f);
    return s;
}

Sound HealClick() {
    Sound s(0.8f);
    const float notes[] = {784, 988, 1175};
    for (int i = 0; i < 3; ++i)
        s.Tone(0.08f * float(i), 0.6f, notes[i], 0.35f, Wave::Sine, {0.005f, 0.2f, 0.3f, 0.3f});
    s.Normalise(0.6f);
    return s;
}

Sound AmmoClick() {
    Sound s(0.7f);
    for (int i = 0; i < 5; ++i)
        s.Tone(0.07f * float(i), 0.18f, 1800 + 260 * float(i % 3), 0.3f, Wave::Square,
               {0.002f, 0.06f, 0.1f, 0.08f});
    s.Normalise(0.55f);
    return s;
}

// Four seconds of drone: 55 Hz and a fifth above, swelling twice a second, so the loop's
// end meets its start.
Sound SlowTimeLoop() {
    Sound s(4.0f);
    s.Tone(0, 4.0f, 55, 0.5f, Wave::Triangle, {0.0f, 0.0f, 1.0f, 0.0f});
    s.Tone(0, 4.0f, 82.5f, 0.3f, Wave::Sine, {0.0f, 0.0f, 1.0f, 0.0f});
    for (int i = 0; i < 8; ++i) // the pulse
        s.Tone(0.5f * float(i), 0.5f, 220, 0.12f, Wave::Sine, {0.2f, 0.2f, 0.2f, 0.1f});
    s.Normalise(0.45f);
    return s;
}

bool PowerupSounds(const std::filesystem::path& out) {
    const std::filesystem::path dir = out / "sounds/powerups";
    return SaveWav(AttackRateClick().samples, kSampleRate, dir / "attack_rate.wav") &&
           SaveWav(SlowTimeClick().samples, kSampleRate, dir / "slow_time.wav") &&
           SaveWav(HealClick().samples, kSampleRate, dir / "heal_walls.wav") &&
           SaveWav(AmmoClick().samples, kSampleRate, dir / "infinity_ammo.wav") &&
           SaveWav(SlowTimeLoop().samples, kSampleRate, dir / "slow_time_loop.wav");
}

} // namespace
} // namespace artgen

RG_GENERATOR("power-up sounds", artgen::PowerupSounds);
