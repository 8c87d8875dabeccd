#pragma once
#include "runtime/component.hpp"

namespace rg {

// Settings for a UI object and everything under it: its alpha multiplies theirs; when not
// interactable no button, toggle, slider or text field below reacts; when it does not block
// ray casts, rays pass through it and its children to what lies beneath.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void OnEnable() override;
    void OnDisable() override;

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }
};

} // namespace rg
