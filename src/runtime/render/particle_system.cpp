/*
 * Simulates particles and draws each as a textured square. Update passes the frame's time to
 * Simulate, which ages and moves the living particles and then, while playing, turns the emission
 * rate into a whole number of EmitOne calls. CollectDraws only reads the result. Both halves
 * depend on worldSpace: EmitOne stores positions in that space, and drawing applies the object's
 * matrix only to local ones, so changing the flag reinterprets particles already alive.
 */
#include "runtime/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/field_traits.hpp"
#include "runtime/render/render_context.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/textured_quad.hpp"
#include "runtime/runtime.hpp"

namespace rg {

// Calling this while playing changes nothing; after a stop it restarts the cycle but keeps
// particles still alive.
void ParticleSystem::Play() {
    if (!playing_) {
        time_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::OnEnable() {
    // A negative maximum would become a huge size_t, hence the clamp.
    particles_.reserve(size_t(std::max(0, maxParticles)));
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(GetRuntime().GetClock().DeltaTime());
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    if (int(particles_.size()) >= maxParticles) return;
    Random& random = GetRuntime().GetRandom();
    // An upward direction (90 degrees) with a spread of 30 gives angles from 75 to 105.
    const float deg = std::atan2(direction.y, direction.x) * 57.29578f + random.Range(-0.5f, 0.5f) * spread;
    const float rad = deg * 0.017453292f;
    glm::vec3 dir{std::cos(rad), std::sin(rad), 0};
    glm::vec3 offset{0};
    if (shapeRadius > 0) {
        // The square root spreads points evenly over the disc: a quarter of its area lies within
        // half the radius, and a random value of 0.25 gives exactly that half.
        float a = random.Range(0.0f, 6.2831853f), r = shapeRadius * std::sqrt(random.Value());
        offset = {std::cos(a) * r, std::sin(a) * r, 0};
    }
    Particle p;
    p.age = 0;
    // The lower bound keeps age / lifetime finite in CollectDraws.
    p.lifetime = std::max(1e-3f, random.Range(startLifetime.x, startLifetime.y));
    p.size = random.Range(startSize.x, startSize.y);
    p.color = startColor;
    const float speed = random.Range(startSpeed.x, startSpeed.y);
    // World particles take the object's pose now; the velocity is only rotated, so the object's
    // scale does not change the speed.
    if (worldSpace) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(offset);
        p.velocity = t.Rotation() * dir * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move what is alive, dropping the expired ones in place.
    size_t kept = 0;
    // `kept` never passes `i`, so survivors move down over expired particles without overwriting
    // an unread one, and their order stays.
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        particles_[kept++] = p;
    }
    particles_.resize(kept);
    if (!playing_) return;
    // Emit what the rate owes for this step; a non-looping system stops at its duration.
    float step = dt;
    // With duration 5, time 4.9 and a step of 0.25, only the last 0.1 second still emits.
    if (!looping && time_ + step >= duration) {
        step = std::max(0.0f, duration - time_);
        playing_ = false;
    }
    time_ += step;
    if (looping && duration > 0) time_ = std::fmod(time_, duration);
    emitDebt_ += emissionRate * step;
    // At 10 per second and steps of 0.016 the debt grows by 0.16; the seventh step reaches 1.12,
    // emits one and keeps 0.12. The small addend lets a sum just under a whole number count as
    // whole.
    const int count = int(emitDebt_ + 1e-4f);
    emitDebt_ -= float(count);
    Emit(count);
}

void ParticleSystem::CollectDraws(DrawList& list, const RenderContext& context) {
    if (particles_.empty()) return;
    static const std::string kPlain;
    const std::string& image = sprite ? sprite->image : kPlain;
    UvRect uv;
    if (sprite) {
        const glm::vec2 img(context.renderer.ImageSize(*sprite));
        // A zero size means the image could not be read, and it would be a divisor below.
        if (img.x <= 0) return;
        const glm::vec4 r(sprite->rect);
        // The rect is x, y, width, height with y from the top: {32, 0, 16, 16} in a 64 by 64 image
        // gives u from 0.5 to 0.75, and v 0.25 at the bottom and 0 at the top.
        uv.bottomLeft = {r.x / img.x, (r.y + r.w) / img.y};
        uv.topRight = {(r.x + r.z) / img.x, r.y / img.y};
    }
    const int64_t key = context.SortKey(sortingLayer, sortingOrder);
    const glm::mat4& m = GetTransform().LocalToWorld();
    const float scale = worldSpace ? 1.0f : glm::length(glm::vec3(m[0]));
    for (const Particle& p : particles_) {
        const float life = p.age / p.lifetime;
        Color c = p.color * colorOverLifetime.Evaluate(life);
        if (c.a <= 0) continue;
        const float size =
            p.size * scale * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * life);
        const glm::vec3 world = worldSpace ? p.position : glm::vec3(m * glm::vec4(p.position, 1));
        const glm::vec2 centre = context.ToScreen(world);
        const glm::vec2 half = 0.5f * size * context.pixelsPerUnit;
        if (!context.OnScreen(centre - half, centre + half)) continue;
        const glm::vec2 corners[4] = {centre - half,
                                      {centre.x + half.x, centre.y - half.y},
                                      centre + half,
                                      {centre.x - half.x, centre.y + half.y}};
        AddTexturedQuad(list, key, image, corners, uv, material, c);
    }
}

RG_REGISTER_TYPE(ParticleSystem, "ParticleSystem") {
    type.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("sortingLayer", &ParticleSystem::sortingLayer)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Reported("particleCount", &ParticleSystem::ParticleCount);
}

} // namespace rg
