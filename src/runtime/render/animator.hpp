#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/component.hpp"

namespace rg {

class SceneObject;
class Sprite;
class SpriteRenderer;

// One value of a property track at a time in seconds from the state's start.
struct AnimatorKey {
    float time = 0;
    glm::vec4 value{0};
};

// Drives one property of the animator's object, or of a descendant named by `target`
// ("Child/Grandchild"), through keys blended linearly. Properties: "position",
// "rotation" (Euler degrees), "scale" (all local, x y z), "color" (r g b a of the sprite
// renderer), "alpha", "textureOffset" (x y of the renderer's material), "active" (x > 0.5).
struct AnimatorTrack {
    std::string target;
    std::string property;
    std::vector<AnimatorKey> keys;
};

// A named state: a sprite sequence at `fps` and/or property tracks. Its length is
// `length` when set, else the frames' length, else the last key's time. At its end it
// goes to `next` when named, else loops when `loop`, else holds its last values.
struct AnimatorState {
    std::string name;
    std::vector<const Sprite*> frames;
    float fps = 12;
    bool loop = true;
    float length = 0;
    std::string next;
    std::vector<AnimatorTrack> tracks;

    float Length() const;
};

// From state `from` ("" for any state) to `to` when `trigger` is set; with `atEnd` only
// once `from` has reached its end. A transition without a trigger fires at the end.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    bool atEnd = false;
};

// A state machine of named states, entered at `defaultState` (the first state when
// empty) each time it is enabled, advanced in game seconds times `speed`.
// Triggers stay set until a transition uses them or they are reset.
class Animator final : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    float speed = 1;
    SpriteRenderer* renderer = nullptr; // shows the frames; the object's own when none

    void Play(const std::string& state);
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool IsInState(const std::string& state) const;
    bool HasState(const std::string& state) const { return Find(state) != nullptr; }
    const std::string& CurrentStateName() const;
    // Seconds since the current state was entered (within the cycle for looping states).
    float StateTime() const { return time_; }
    // StateTime / state length; 1 for a state of no length.
    float NormalizedTime() const;
    float Speed() const { return speed; }
    void SetSpeed(float s) { speed = s; }

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    // Advances by `dt` game seconds (Update does this each frame with the frame's time × speed).
    void Advance(float dt);

private:
    const AnimatorState* Find(const std::string& name) const;
    void Enter(const AnimatorState* state, float startTime);
    bool TakeTransition(bool atEnd);
    void Apply();
    void ApplyTrack(const AnimatorTrack& track, SceneObject* target);
    void Validate();

    const AnimatorState* current_ = nullptr;
    float time_ = 0;
    bool finished_ = false; // a non-looping state has reached its end
    std::vector<std::string> triggers_;
    std::vector<SceneObject*> targets_; // per track of the current state
};

} // namespace rg
