#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "runtime/render/gradient.hpp"
#include "runtime/render/renderable.hpp"

namespace rg {

class Sprite;

// Emits short-lived sprites from its object: `emissionRate` per game second for
// `duration` seconds (again and again when `looping`), each living a random time in
// `startLifetime`, leaving in a random direction within `spread` degrees around the
// local `direction` at a random speed in `startSpeed`, pulled by `gravity`, its size
// scaled from `sizeOverLifetime.x` to `.y` and its colour multiplied by
// `colorOverLifetime` as it ages. In world space particles stay where they were emitted
// when the emitter moves; in local space they move with it. Particles follow game time.
class ParticleSystem final : public Renderable {
public:
    struct Particle {
        glm::vec3 position; // world or local, by the simulation space
        glm::vec3 velocity;
        float age, lifetime, size;
        Color color;
    };

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float emissionRate = 10;
    int maxParticles = 1000;
    glm::vec2 startLifetime{1, 1};
    glm::vec2 startSpeed{1, 1};
    glm::vec2 startSize{0.2f, 0.2f};
    Color startColor = Color::White();
    glm::vec2 direction{0, 1};
    float spread = 30;     // full angle of the cone, degrees
    float shapeRadius = 0; // particles start within this distance of the emitter
    glm::vec3 gravity{0, 0, 0};
    glm::vec2 sizeOverLifetime{1, 1};
    Gradient colorOverLifetime;
    bool worldSpace = true;
    const Sprite* sprite = nullptr; // drawn for each particle; a plain square when none

    void Play();
    // Stops emitting; particles alive go on until their time is over unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Adds `count` particles at once (bursts).
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_; }
    // Emitting or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Seconds since Play, within the current cycle.
    float Time() const { return time_; }

    void OnEnable() override;
    void Update() override;
    void CollectDraws(DrawList& list, const RenderContext& context) override;

    // Advances the simulation by `dt` game seconds (Update does this each frame).
    void Simulate(float dt);

private:
    void EmitOne();

    std::vector<Particle> particles_;
    float time_ = 0;
    float emitDebt_ = 0; // fractional particles owed by the rate
    bool playing_ = false;
};

} // namespace rg
