/*
 * Plays named states by writing sprite frames and property values onto scene objects. OnCreate
 * checks the authored data, OnEnable enters the starting state, and Update passes scaled frame
 * time to Advance, which moves time_, handles transitions and ends, and shows the result through
 * Apply. Enter is the one place where current_ changes; it also resolves the track targets into
 * targets_, which Apply reads by track index. Since current_ points into the states vector, that
 * vector must not be resized while a state plays.
 */
#include "runtime/render/animator.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/field_traits.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"

namespace rg {
namespace {

const char* const kProperties[] = {"position", "rotation",      "scale", "color",
                                   "alpha",    "textureOffset", "active"};

bool KnownProperty(const std::string& p) {
    return std::find(std::begin(kProperties), std::end(kProperties), p) != std::end(kProperties);
}

// Holds the first value before the first key and the last value after the last one, and blends
// linearly between. Keys at 1 s (value 0) and 3 s (value 10) give 2.5 at 1.5 s. The search relies
// on keys being in time order.
glm::vec4 Sample(const std::vector<AnimatorKey>& keys, float t) {
    if (keys.empty()) return glm::vec4(0);
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimatorKey& a = keys[i - 1];
        const AnimatorKey& b = keys[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            return span > 0 ? a.value + (b.value - a.value) * ((t - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

// CurrentStateName returns a reference, so the answer for no state needs a string that outlives
// the call.
const std::string kNoState;
// Frame times are summed in floats; an end this close counts as reached.
constexpr float kTimeEpsilon = 1e-4f;

} // namespace

// Six frames at 12 fps last 0.5 s. Tracks count only when neither an explicit length nor playable
// frames decide it.
float AnimatorState::Length() const {
    if (length > 0) return length;
    if (!frames.empty() && fps > 0) return float(frames.size()) / fps;
    float last = 0;
    for (const AnimatorTrack& t : tracks)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    return last;
}

const AnimatorState* Animator::Find(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const std::string& Animator::CurrentStateName() const {
    return current_ ? current_->name : kNoState;
}

bool Animator::IsInState(const std::string& state) const {
    return current_ && current_->name == state;
}

float Animator::NormalizedTime() const {
    float len = current_ ? current_->Length() : 0;
    return len > 0 ? time_ / len : 1;
}

// Only logs, so an animator with bad names still runs. Empty names pass where they have a meaning
// (first state, no next state, any source state), but a transition must name its destination.
void Animator::Validate() {
    const std::string where = "Animator on '" + Object().Path() + "': ";
    auto known = [&](const std::string& name) { return name.empty() || Find(name) != nullptr; };
    if (!known(defaultState)) GetRuntime().Log().Error(where + "no state '" + defaultState + "' to start in");
    for (const AnimatorState& s : states) {
        if (!known(s.next))
            GetRuntime().Log().Error(where + "state '" + s.name + "' goes to unknown '" + s.next + "'");
        for (const AnimatorTrack& t : s.tracks) {
            if (!KnownProperty(t.property))
                GetRuntime().Log().Error(where + "state '" + s.name + "' animates unknown property '" +
                                         t.property + "'");
            if (!std::is_sorted(t.keys.begin(), t.keys.end(),
                                [](const AnimatorKey& a, const AnimatorKey& b) { return a.time < b.time; }))
                GetRuntime().Log().Error(where + "state '" + s.name + "': keys of '" + t.property +
                                         "' are not in time order");
        }
    }
    for (const AnimatorTransition& tr : transitions)
        if (!known(tr.from) || tr.to.empty() || !known(tr.to))
            GetRuntime().Log().Error(where + "transition '" + tr.from + "' -> '" + tr.to +
                                     "' names an unknown state");
}

void Animator::OnCreate() {
    if (!renderer) renderer = Object().GetComponent<SpriteRenderer>();
    triggers_.reserve(4);
    Validate();
}

void Animator::OnEnable() {
    // Triggers set before enabling are dropped, so they cannot fire a transition out of the
    // starting state.
    triggers_.clear();
    const AnimatorState* start =
        defaultState.empty() ? (states.empty() ? nullptr : &states.front()) : Find(defaultState);
    Enter(start, 0);
}

void Animator::Play(const std::string& state) {
    if (const AnimatorState* s = Find(state))
        Enter(s, 0);
    else
        GetRuntime().Log().Error("Animator on '" + Object().Path() + "' has no state '" + state + "'");
}

// A trigger is stored once however often it is set, so a single transition uses it up.
void Animator::SetTrigger(const std::string& trigger) {
    if (std::find(triggers_.begin(), triggers_.end(), trigger) == triggers_.end())
        triggers_.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) {
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), trigger), triggers_.end());
}

void Animator::Enter(const AnimatorState* state, float startTime) {
    current_ = state;
    time_ = startTime;
    finished_ = false;
    targets_.clear();
    if (!state) return;
    for (const AnimatorTrack& t : state->tracks) {
        SceneObject* target = t.target.empty() ? &Object() : Object().FindPath(t.target);
        if (!target)
            GetRuntime().Log().Error("Animator on '" + Object().Path() + "': state '" + state->name +
                                     "' has no object '" + t.target + "'");
        // A missing target is stored as null to keep targets_ in step with the tracks; Apply skips
        // it.
        targets_.push_back(target);
    }
    // Shows the new state at once, without waiting for the next Advance.
    Apply();
}

// Takes the first transition in list order whose conditions hold, so earlier entries have
// priority. The caller must make sure that current_ is set.
bool Animator::TakeTransition(bool atEnd) {
    for (const AnimatorTransition& tr : transitions) {
        if (!tr.from.empty() && tr.from != current_->name) continue;
        // Checked before the trigger is looked up, so a trigger waiting for the end of the state
        // stays set until then.
        if ((tr.atEnd || tr.trigger.empty()) && !atEnd) continue;
        if (!tr.trigger.empty()) {
            auto it = std::find(triggers_.begin(), triggers_.end(), tr.trigger);
            if (it == triggers_.end()) continue;
            triggers_.erase(it);
        }
        if (const AnimatorState* to = Find(tr.to)) {
            Enter(to, 0);
            return true;
        }
    }
    return false;
}

void Animator::Update() {
    Advance(GetRuntime().GetClock().DeltaTime() * speed);
}

void Animator::Advance(float dt) {
    if (!current_) return;
    // finished_ lets a state that holds its last values still leave by an end transition. When a
    // transition fires here, the new state starts at 0 and this step's dt is not added to it.
    if (TakeTransition(finished_)) return;
    time_ += std::max(0.0f, dt);
    const float length = current_->Length();
    // A state may end several times in one long step; each end is handled in turn.
    for (int guard = 0; guard < 64 && time_ + kTimeEpsilon >= length; ++guard) {
        // Time past the end is carried over: a looping state of 0.5 s at 0.4 s, advanced by 0.25
        // s, continues at 0.15 s.
        const float over = std::max(0.0f, time_ - length);
        if (TakeTransition(true)) {
            time_ = 0;
            break;
        }
        // Tested before loop, so a state with a valid next state moves on even when loop is set.
        if (const AnimatorState* next = current_->next.empty() ? nullptr : Find(current_->next)) {
            Enter(next, over);
            if (current_->Length() <= 0) break;
            continue;
        }
        // A state of no length cannot wrap and is held as finished instead.
        if (current_->loop && length > 0) {
            time_ = over;
            continue;
        }
        // A held state comes back here on each Advance: its time is reset to the end and its last
        // values are written again.
        time_ = length;
        finished_ = true;
        break;
    }
    Apply();
}

void Animator::Apply() {
    if (!current_) return;
    if (!current_->frames.empty() && renderer) {
        const int count = int(current_->frames.size());
        // The small addition keeps float error from showing the previous frame just as a new one
        // is due.
        int frame = int(std::floor(time_ * current_->fps + 1e-4f));
        // The state may outlast its frames. With 6 frames at 12 fps and a length of 1 s, 0.75 s
        // gives frame 9, shown as frame 3 when looping and as frame 5 otherwise.
        if (frame >= count) frame = current_->loop && !finished_ ? frame % count : count - 1;
        renderer->SetSprite(current_->frames[size_t(std::clamp(frame, 0, count - 1))]);
    }
    for (size_t i = 0; i < current_->tracks.size(); ++i)
        if (targets_[i]) ApplyTrack(current_->tracks[i], targets_[i]);
}

void Animator::ApplyTrack(const AnimatorTrack& track, SceneObject* target) {
    const glm::vec4 v = Sample(track.keys, time_);
    Transform& t = target->GetTransform();
    const std::string& p = track.property;
    if (p == "position") {
        t.SetLocalPosition(glm::vec3(v));
    } else if (p == "rotation") {
        t.SetLocalEulerAngles(glm::vec3(v));
    } else if (p == "scale") {
        t.SetLocalScale(glm::vec3(v));
    } else if (p == "active") {
        target->SetActive(v.x > 0.5f);
    } else if (p == "textureOffset") {
        if (auto* r = target->GetComponent<Renderable>()) r->GetMaterial()->mainTextureOffset = glm::vec2(v);
    } else if (auto* sr = target->GetComponent<SpriteRenderer>()) {
        // Starts from the current colour so that an alpha track keeps r, g and b. A colour track
        // writes alpha too, so an alpha track for the same target must come after it.
        Color c = sr->GetColor();
        if (p == "color") c = {v.x, v.y, v.z, v.w};
        if (p == "alpha") c.a = v.x;
        sr->SetColor(c);
    }
}

RG_REGISTER_TYPE(AnimatorKey, "AnimatorKey") {
    type.Field("time", &AnimatorKey::time).Field("value", &AnimatorKey::value);
}

RG_REGISTER_TYPE(AnimatorTrack, "AnimatorTrack") {
    type.Field("target", &AnimatorTrack::target)
        .Required("property", &AnimatorTrack::property)
        .Field("keys", &AnimatorTrack::keys);
}

RG_REGISTER_TYPE(AnimatorState, "AnimatorState") {
    type.Required("name", &AnimatorState::name)
        .Field("frames", &AnimatorState::frames)
        .Field("fps", &AnimatorState::fps)
        .Field("loop", &AnimatorState::loop)
        .Field("length", &AnimatorState::length)
        .Field("next", &AnimatorState::next)
        .Field("tracks", &AnimatorState::tracks);
}

RG_REGISTER_TYPE(AnimatorTransition, "AnimatorTransition") {
    type.Field("from", &AnimatorTransition::from)
        .Required("to", &AnimatorTransition::to)
        .Field("trigger", &AnimatorTransition::trigger)
        .Field("atEnd", &AnimatorTransition::atEnd);
}

// Playback state is not registered as fields; OnEnable sets it up afresh.
RG_REGISTER_TYPE(Animator, "Animator") {
    type.Field("states", &Animator::states)
        .Field("transitions", &Animator::transitions)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed)
        .Field("renderer", &Animator::renderer);
}

} // namespace rg
