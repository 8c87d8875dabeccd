// Sounds of the player's side of a level: the teleport, a rising shimmer. (Shots, impacts,
// hits, the win and the loss have theirs in the arsenal's and the level's sounds.)
#include "generator.hpp"
#include "synth.hpp"

namespace artgen {
namespace {

bool PlayerSounds(const std::filesystem::path& out) {
    const std::filesystem::path dir = out / "sounds/player";
    Sound teleport(0.45f);
    teleport.Tone(0, 0.4f, 420, 0.5f, Wave::Sine, {0.01f, 0.3f, 0.0f, 0.08f}, 2.4f);
    teleport.Tone(0.03f, 0.35f, 630, 0.3f, Wave::Triangle, {0.01f, 0.25f, 0.0f, 0.08f}, 2.4f);
    teleport.Noise(0, 0.4f, 0.25f, {0.05f, 0.2f, 0.2f, 0.1f}, 6000, 31);
    teleport.Normalise(0.6f);

    return SaveWav(teleport.samples, kSampleRate, dir / "teleport.wav");
}

} // namespace
} // namespace artgen

RG_GENERATOR("player sounds", artgen::PlayerSounds);
