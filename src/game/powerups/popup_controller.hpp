#pragma once
#include "game/enemies/hitable.hpp"
#include "runtime/component.hpp"

namespace rg {
class Image;
class SceneObject;
class Template;
} // namespace rg

namespace game {

class Popup;

// A power-up box, taken from the pool by the level's schedule (or the tutorial) and armed
// with SetPopup. It shows a shrinking time bar and, once hit, its health bar; shot open
// before its time runs out it plays "Death", sends its icon flying and puts its power-up on
// the button. It goes back to the pool once: when its time runs out or 1.5 s after opening,
// whichever comes first.
class PopupController final : public rg::Component, public IHitable {
public:
    // --- authored ---
    const rg::Template* iconAnimation = nullptr; // the flying icon
    rg::SceneObject* healthUI = nullptr;         // hidden until the first hit; child "Fill"
    rg::Image* timeFill = nullptr;               // time left / timeDisappear
    // --- run time ---
    const Popup* holdingPopup = nullptr;
    float currentHealth = 0;
    rg::Image* healthFill = nullptr;

    // Arms a box just taken from the pool with the power-up `pop`.
    void SetPopup(const Popup* pop);
    // Bullets hurt the box; the effect is ignored. A box already open takes no more hits.
    void Damage(float amount, BulletEffect effect, float effectTime) override;
    // Boxes take no effects.
    void UnApplyEffect(BulletEffect) override {}
    // Shot open and not yet back in the pool.
    bool Opened() const { return opened_; }

private:
    rg::Routine Disappearing();
    rg::Routine ReturnAfterOpening();
    void Open();
    void SetColliderEnabled(bool on);
    void SetHealthFill(float amount);

    bool opened_ = false;
};

} // namespace game
