#pragma once

namespace rg {
class AudioClip;
class Runtime;
class SceneObject;
} // namespace rg

namespace game {

// Plays a weapon's or a bullet's sound from the weapon manager's sound template
// (`WeaponManager::singleShot`), taken from the pool at the origin and named after the clip.
// `lifetime` is given to the object's SelfDeath: the game seconds until it goes back to the
// pool (-1: never; the caller returns it). Null, and nothing played, without a clip, while the
// sound is muted, or without a weapon manager or template.
rg::SceneObject* PlayWeaponSound(rg::Runtime& runtime, const rg::AudioClip* clip, bool loop, float volume,
                                 float lifetime);

} // namespace game
