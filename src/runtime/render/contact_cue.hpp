#pragma once
#include <string>

#include "runtime/component.hpp"

namespace rg {

class AudioClip;

// Shows a trigger contact without code: when another collider enters this object's
// trigger, sets `enterTrigger` on the object's Animator and plays `enterSound` once
// through its AudioSource; when the last one leaves, sets `exitTrigger`. Empty names and
// no sound do nothing.
class ContactCue final : public Component {
public:
    std::string enterTrigger;
    std::string exitTrigger;
    const AudioClip* enterSound = nullptr;

    int Inside() const { return inside_; }

    void OnEnable() override { inside_ = 0; }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    int inside_ = 0;
};

} // namespace rg
