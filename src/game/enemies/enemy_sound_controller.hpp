#pragma once
#include <glm/glm.hpp>

#include "runtime/component.hpp"

namespace rg {
class AudioClip;
class AudioSource;
class SceneObject;
class Template;
} // namespace rg

namespace game {

// The level's sound player for enemies, walls and the level: one source for repeated
// sounds and pooled one-shot sound objects for the rest.
class EnemySoundController : public rg::Component {
public:
    // The registered controller of the running level; null when there is none.
    static EnemySoundController* Instance() { return instance_; }

    // Authored: an object with an AudioSource and a SelfDeath.
    const rg::Template* oneShotSound = nullptr;
    rg::AudioSource* source = nullptr;

    // Does nothing for no clip, while muted, or while `clip` already plays on the source.
    void PlaySound(const rg::AudioClip* clip);
    // `length` 0 means the clip's own length.
    void PlayOneShotSound(const rg::AudioClip* clip, glm::vec2 position, float length, bool loop);
    rg::SceneObject* GetOneShotSound(const rg::AudioClip* clip, glm::vec2 position, float length, bool loop);

    void Start() override;
    void OnDestroy() override;

private:
    static inline EnemySoundController* instance_ = nullptr;
};

} // namespace game
