#include "battlefield_fixture.hpp"
#include "runtime/field_traits.hpp"

// Registered so that the pool copies it onto every one-shot sound.
RG_REGISTER_TYPE(SoundSpy, "SoundSpy") {}
