#pragma once
#include <glm/glm.hpp>

#include "runtime/component.hpp"
#include "runtime/runtime.hpp"

namespace rg {
class AudioClip;
class AudioSource;
class SceneObject;
class Template;
} // namespace rg

namespace game {

// The level's sound player for enemies, walls and the level: one source for repeated
// sounds and pooled one-shot sound objects for the rest.
class EnemySoundController final : public rg::Component {
public:
    // The registered controller of the running level; null when there is none.
    static EnemySoundController* Instance() { return rg::CurrentInstance<EnemySoundController>(); }

    // Authored: an object with an AudioSource and a SelfDeath.
    const rg::Template* oneShotSound = nullptr;
    rg::AudioSource* source = nullptr;

    // Does nothing for no clip, while muted, or while `clip` already plays on the source.
    void PlaySound(const rg::AudioClip* clip);
    // `length` 0 means the clip's own length.
    void PlayOneShotSound(const rg::AudioClip* clip, glm::vec2 position, float length, bool loop);
    rg::SceneObject* GetOneShotSound(const rg::AudioClip* clip, glm::vec2 position, float length, bool loop);

    void Start() override;

private:
};

} // namespace game
