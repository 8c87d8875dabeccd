#pragma once
#include <string>
#include <vector>

#include "game/persistence/save_records.hpp"
#include "runtime/color.hpp"
#include "runtime/component.hpp"
#include "runtime/runtime.hpp"

namespace rg {
class Button;
class Image;
class SpriteRenderer;
class Sprite;
class Template;
class Text;
class Transform;
} // namespace rg

namespace game {

class Modification;
class PlayerController;
class SpriteAnimator;
class Weapon;
class WeaponController;

// The player's weapons during a level, one per level scene: the inventory slots of the save
// slot, the weapon in hand and its controller (the only one enabled), the torso and legs
// pictures of the weapon, the weapon-switch button and the special-ability button with its
// use and cooldown timing, and the level-wide firing switches. It also hands the controllers
// and bullets the scene pieces they share: the muzzle, the parent of all bullets, the player
// graphics, the torso's animator and the template of one-shot sounds.
class WeaponManager final : public rg::Component {
public:
    // --- authored ---
    // The weapon in hand; the authored one is the tutorial's and the aim training's.
    Weapon* currentHoldingWeapon = nullptr;
    const rg::Sprite* noAbilityButton = nullptr;
    rg::Color disabledColor{1, 0, 0, 1};
    const rg::Template* touchFeedbackTemplate = nullptr;
    // The sound object every one-shot and looping game sound is taken from (an AudioSource
    // and a SelfDeath).
    const rg::Template* singleShot = nullptr;

    // --- run time ---
    // The inventory slots: the save slot's own list (or, without a save slot, one slot of the
    // authored weapon).
    std::vector<WeaponSlot>* weaponSlots = &ownSlots_;
    rg::Transform* playerGraphics = nullptr;
    rg::SpriteRenderer* torsoGraphics = nullptr;
    rg::SpriteRenderer* legsGraphics = nullptr;
    SpriteAnimator* animator = nullptr;
    std::vector<WeaponController*> controllers;
    WeaponController* currentController = nullptr;
    game::PlayerController* playerController = nullptr;
    rg::SceneObject* ProjectileHolder = nullptr;
    bool CanShootAtAll = true;
    bool CurrentlyShoting = false;
    int weaponIndex = 0;
    rg::Button* specialButton = nullptr;
    rg::Image* specialButtonImage = nullptr;
    rg::Image* specialButtonFill = nullptr;
    rg::Text* specialButtonTimer = nullptr;
    rg::Text* bulletName = nullptr; // the switch button's "BulletName" label
    rg::Button* switchWeaponButton = nullptr;
    rg::Image* switchWeaponButtonImage = nullptr;

    // The level's weapon manager; null outside a level.
    static WeaponManager* Instance() { return rg::CurrentInstance<WeaponManager>(); }

    Weapon* CurrentHoldingWeapon() const { return currentHoldingWeapon; }
    WeaponController* CurrentController() const { return currentController; }
    // The muzzle: the player's bullet source; null without a player.
    rg::Transform* Source() const;
    rg::Transform* PlayerGraphics() const { return playerGraphics; }
    game::PlayerController* PlayerController() const { return playerController; }
    SpriteAnimator* Animator() const { return animator; }
    const std::vector<WeaponSlot>& WeaponSlots() const { return *weaponSlots; }
    const rg::Template* TouchFeedbackTemplate() const { return touchFeedbackTemplate; }
    bool InfinityAmmo() const { return infinityAmmo_; }
    // The infinite-ammunition switch of the power-ups: shots cost no gold while it is on.
    void SetInfinityAmmo(bool inf) { infinityAmmo_ = inf; }

    // Changes to the next weapon (the switch button and the key S); not while the tutorial runs.
    void Switch();
    // The index of the next slot after `startIndex` that holds a weapon, searching forward
    // over open slots and starting again at 0 at the first closed slot or the end; -1 when
    // no slot a search can reach holds one.
    int NextWeaponIndex(int startIndex) const;
    // Uses the ability of the weapon in hand when it is bought and ready and the level runs.
    void SpecialButton();
    // The label := "Bullet Name: " + name.
    void SetBulletName(const std::string& name);
    // The label := its text + "\nAbility Name: " + name.
    void SetAbilityName(const std::string& name);
    // Ends every ability in use (the level is left).
    void ResetAllAbilites();
    // Takes the save slot's inventory slots and makes every ability ready.
    void ResetWeaponsUseable();
    // The slots' weapons in slot order, none for an empty slot.
    static std::vector<Weapon*> WeaponsFromWeaponSlots(const std::vector<WeaponSlot>& slots);

    void OnCreate() override;
    void Update() override;

private:
    void FindSceneParts();
    void BindButtons();
    void SetUpTutorialWeapon();
    void ChangeWeapon(Weapon* weapon);
    WeaponController* ControllerFor(const Weapon& weapon) const;
    void ShowAbilityOnButton(Weapon& weapon);
    void ShowSwitchIcon();
    bool LevelPaused() const;
    rg::Routine UseAbility(Weapon* w, Modification* m);
    rg::Routine Cooldown(Weapon* w, Modification* m);
    void SetFill(float amount);
    void SetTimer(float seconds);

    std::vector<WeaponSlot> ownSlots_;
    bool infinityAmmo_ = false;
    // Abilities ended by ResetAllAbilites while their use routine still runs: the routine
    // must not remove them a second time.
    std::vector<Modification*> endedEarly_;
};

} // namespace game
