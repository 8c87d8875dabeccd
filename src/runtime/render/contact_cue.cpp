/*
 * Counts the colliders inside a trigger and acts only when the count leaves zero or returns to it.
 * With two overlapping, the second entry and the first exit do nothing.
 */
#include "runtime/render/contact_cue.hpp"

#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/render/animator.hpp"
#include "runtime/scene_object.hpp"

namespace rg {

void ContactCue::OnTriggerEnter(Collider&) {
    if (inside_++ > 0) return;
    if (auto* animator = Object().GetComponent<Animator>(); animator && !enterTrigger.empty())
        animator->SetTrigger(enterTrigger);
    if (auto* source = Object().GetComponent<AudioSource>(); source && enterSound)
        source->PlayOneShot(enterSound);
}

void ContactCue::OnTriggerExit(Collider&) {
    // An exit at zero, possible after OnEnable has reset the count, is ignored so the count never
    // goes negative.
    if (inside_ == 0 || --inside_ > 0) return;
    if (auto* animator = Object().GetComponent<Animator>(); animator && !exitTrigger.empty())
        animator->SetTrigger(exitTrigger);
}

RG_REGISTER_TYPE(ContactCue, "ContactCue") {
    type.Field("enterTrigger", &ContactCue::enterTrigger)
        .Field("exitTrigger", &ContactCue::exitTrigger)
        .Field("enterSound", &ContactCue::enterSound);
}

} // namespace rg
