// The weapon manager.
//   registration and creation      scene parts, buttons, the slots, the first weapon
//   slots                          ResetWeaponsUseable, NextWeaponIndex, the default gun
//   changing weapons               Switch, ChangeWeapon, the controller of a weapon
//   abilities                      the special button, the use and cooldown routines
#include "game/weapons/weapon_manager.hpp"

#include <cmath>

#include "game/animation/sprite_animator.hpp"
#include "game/frontend/aim_test_flags.hpp"
#include "game/level/level_manager.hpp"
#include "game/persistence/database.hpp"
#include "game/persistence/game_settings.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/touch_button_feedback.hpp"
#include "game/tutorial/tutorial.hpp"
#include "game/weapons/all_mighty_weapon.hpp"
#include "game/weapons/aoe_controller.hpp"
#include "game/weapons/bow_controller.hpp"
#include "game/weapons/default_gun.hpp"
#include "game/weapons/flame_thrower_controller.hpp"
#include "game/weapons/healer_controller.hpp"
#include "game/weapons/weapon.hpp"
#include "game/weapons/weapon_kinds.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/template.hpp"
#include "runtime/text/number_format.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/text.hpp"

namespace game {

RG_REGISTER_TYPE(WeaponManager, "WeaponManager") {
    type.Field("currentHoldingWeapon", &WeaponManager::currentHoldingWeapon)
        .Field("noAbilityButton", &WeaponManager::noAbilityButton)
        .Field("disabledColor", &WeaponManager::disabledColor)
        .Field("touchFeedbackTemplate", &WeaponManager::touchFeedbackTemplate)
        .Required("singleShot", &WeaponManager::singleShot)
        .State("currentController", &WeaponManager::currentController)
        .State("CanShootAtAll", &WeaponManager::CanShootAtAll)
        .State("CurrentlyShoting", &WeaponManager::CurrentlyShoting)
        .State("weaponIndex", &WeaponManager::weaponIndex)
        .Reported("InfinityAmmo", &WeaponManager::InfinityAmmo);
}

namespace {
// Passes a null object through as a null component, so a lookup can be chained on an object that
// may not have been found.
template <class T>
T* ComponentOf(rg::SceneObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}
template <class T>
T* ChildComponent(rg::SceneObject* o, const char* name) {
    return ComponentOf<T>(o ? o->FindChild(name) : nullptr);
}
} // namespace

// ---------------------------------------------------------------- creation

void WeaponManager::OnCreate() {
    // The order matters: the scene parts must be found before ChangeWeapon draws on them, and
    // ResetWeaponsUseable must choose the slot list before NextWeaponIndex reads it. Aim training
    // and the tutorial leave early with the authored weapon in hand, so the slots do not pick the
    // first weapon there.
    rg::Runtime& runtime = GetRuntime();
    runtime.GetInstances().Set(this);
    CanShootAtAll = true;
    weaponIndex = 0;
    ProjectileHolder = runtime.CreateObject("ProjectileHolder", Object().GetScene());
    playerController = PlayerController::Instance();
    if (!playerController) playerController = runtime.FindObjectOfType<game::PlayerController>();
    controllers.clear();
    Object().GetComponents(controllers);
    FindSceneParts();
    BindButtons();
    ResetWeaponsUseable();
    if (AimTestFlags::TestingAim() || Tutorial::IsTutorialRunning()) {
        SetUpTutorialWeapon();
        return;
    }
    // Starting from -1 makes slot 0 the first one looked at. With slot 0 empty and a weapon in
    // slot 1, `first` becomes 1.
    const int first = NextWeaponIndex(-1);
    if (first < 0) {
        runtime.Log().Error(Object().Name() + ": no inventory slot holds a weapon; nothing can be fired.");
        return;
    }
    weaponIndex = first;
    ChangeWeapon((*weaponSlots)[size_t(first)].weapon);
    ShowSwitchIcon();
}

// Looks up the tagged objects once and keeps pointers to their components. A missing object costs
// a warning and leaves its pointers null, which is why the methods that draw on these parts test
// them before use.
void WeaponManager::FindSceneParts() {
    rg::Runtime& runtime = GetRuntime();
    auto tagged = [&](const char* tag) {
        rg::SceneObject* o = runtime.FindWithTag(tag);
        if (!o) runtime.Log().Warning(Object().Name() + ": no object tagged \"" + tag + "\" in the level.");
        return o;
    };
    if (rg::SceneObject* g = tagged("PlayerGraphics")) playerGraphics = &g->GetTransform();
    rg::SceneObject* torso = tagged("Player_Torso");
    torsoGraphics = ComponentOf<rg::SpriteRenderer>(torso);
    animator = ComponentOf<SpriteAnimator>(torso);
    legsGraphics = ComponentOf<rg::SpriteRenderer>(tagged("Player_Legs"));
    rg::SceneObject* switchObject = tagged("SwitchWeaponButton");
    switchWeaponButton = ComponentOf<rg::Button>(switchObject);
    switchWeaponButtonImage = ComponentOf<rg::Image>(switchObject);
    if (rg::SceneObject* label = switchObject ? switchObject->FindChild("BulletName") : nullptr) {
        bulletName = label->GetComponent<rg::Text>();
        // The label starts hidden; ChangeWeapon shows it just for a weapon fired by an
        // AllMightyWeapon controller.
        label->SetActive(false);
    }
    rg::SceneObject* special = tagged("SpecialButton");
    specialButton = ComponentOf<rg::Button>(special);
    specialButtonImage = ComponentOf<rg::Image>(special);
    specialButtonFill = ChildComponent<rg::Image>(special, "Fill");
    specialButtonTimer = ChildComponent<rg::Text>(special, "Timer");
}

// The pause test for switching sits in the listener, because Switch itself refuses only during the
// tutorial. SpecialButton tests the pause on its own. Both listeners hold a bare `this`, so the
// manager has to outlive the clicks.
void WeaponManager::BindButtons() {
    if (switchWeaponButton)
        switchWeaponButton->onClick.AddListener([this] {
            if (!LevelPaused()) Switch();
        });
    if (specialButton) specialButton->onClick.AddListener([this] { SpecialButton(); });
}

// Prepares the authored weapon with its first projectile and its first possible ability, or with
// null where a list is empty. Both pointers lead into the weapon's own lists, so those lists must
// not be rebuilt while the weapon is in use.
void WeaponManager::SetUpTutorialWeapon() {
    Weapon* w = currentHoldingWeapon;
    if (!w) {
        GetRuntime().Log().Error(Object().Name() + ": the tutorial needs an authored weapon in hand.");
        return;
    }
    w->SetProjectile(w->ProjectilesStore().empty() ? nullptr : &w->ProjectilesStore().front());
    w->SetToDefaultValues();
    w->SetCurrentLaserAimAssist(false);
    Modification* ability = w->ModificationsCanHave().empty() ? nullptr : &w->ModificationsCanHave().front();
    w->SetAbility(ability);
    // SpecialButton ignores an ability that is not useable, and the slot loop of
    // ResetWeaponsUseable may not have reached this one.
    if (ability) ability->SetIsUseable(true);
    // Comes last so that the controller and the special button are set up from the finished
    // weapon.
    ChangeWeapon(w);
}

bool WeaponManager::LevelPaused() const {
    LevelManager* level = LevelManager::Instance();
    return level && level->IsPaused();
}

rg::Transform* WeaponManager::Source() const {
    // The controller found in OnCreate is preferred; asking for the instance covers a player that
    // did not exist yet at that time.
    game::PlayerController* player = playerController ? playerController : PlayerController::Instance();
    return player ? player->Source() : nullptr;
}

void WeaponManager::Update() {
    // The key needs the same pause test as the switch button's listener, since Switch does not
    // make it.
    if (GetRuntime().GetInput().GetKeyDown(rg::Key::S) && !LevelPaused()) Switch();
}

// ---------------------------------------------------------------- slots

void WeaponManager::ResetWeaponsUseable() {
    Database* database = Database::Instance();
    Slot* slot = database ? database->CurrentSlot() : nullptr;
    // Without a save slot the list is one open slot of this manager holding the authored weapon.
    // The early return leaves that weapon's ability flags and laser setting untouched.
    if (!slot) {
        ownSlots_.assign(1, WeaponSlot(nullptr, true));
        ownSlots_[0].SetToSlot(currentHoldingWeapon);
        weaponSlots = &ownSlots_;
        return;
    }
    // Points into the save slot's record instead of copying it, so changes made through
    // `weaponSlots` are changes to the record. It must be set before the NextWeaponIndex call
    // below, which searches this list.
    weaponSlots = &slot->weaponSlots;
    const bool laser = GameSettings(GetRuntime().GetSettings()).Laser() == 1;
    // The default gun is given just when the search finds no weapon at all, and not in the two
    // modes that use the authored weapon. It happens before the loop so that a slot filled here
    // gets the same reset as the others.
    if (NextWeaponIndex(-1) < 0 && !AimTestFlags::TestingAim() && !Tutorial::IsTutorialRunning())
        GiveDefaultGun(GetRuntime(), *slot);
    for (WeaponSlot& s : *weaponSlots) {
        if (!s.weapon) continue;
        if (Modification* ability = s.weapon->CurrentModification()) {
            // During play Cooldown is what makes a used ability ready again. An ability whose
            // routine was cut off by the end of a level would otherwise stay locked, because its
            // flags live in the record and not in this manager.
            ability->SetIsUseable(true);
            ability->SetInUse(false);
        }
        s.weapon->SetCurrentLaserAimAssist(laser);
    }
}

// Walks forward from the slot after `startIndex`, wrapping to 0 at the end or at a closed slot.
// With four open slots and weapons in 0 and 2, a start of 0 gives 2, and a start of 2 passes the
// empty slot 3 and gives 0. If the starting slot holds the only weapon, the search comes round and
// returns that same index.
int WeaponManager::NextWeaponIndex(int startIndex) const {
    const std::vector<WeaponSlot>& slots = *weaponSlots;
    const int n = int(slots.size());
    if (n == 0) return -1;
    int a = startIndex + 1 >= n ? 0 : startIndex + 1;
    // Two rounds visit every slot a search can reach; none holding a weapon means none is there.
    for (int tries = 0; tries <= 2 * n; ++tries) {
        if (a >= 0 && slots[size_t(a)].weapon) return a;
        a = a + 1 >= n ? 0 : a + 1;
        if (!slots[size_t(a)].open) a = 0;
    }
    return -1;
}

std::vector<Weapon*> WeaponManager::WeaponsFromWeaponSlots(const std::vector<WeaponSlot>& slots) {
    std::vector<Weapon*> weapons;
    weapons.reserve(slots.size());
    // Empty slots are kept as null entries, so index i of the result is still slot i.
    for (const WeaponSlot& s : slots)
        weapons.push_back(s.weapon);
    return weapons;
}

// ---------------------------------------------------------------- changing weapons

void WeaponManager::Switch() {
    if (Tutorial::IsTutorialRunning()) return;
    const int next = NextWeaponIndex(weaponIndex);
    if (next < 0) return;
    // The index must move before ShowSwitchIcon, which searches from it. With weapons in slots 0,
    // 1 and 2, a switch from 0 puts weapon 1 in hand and the picture of weapon 2 on the button.
    weaponIndex = next;
    ShowSwitchIcon();
    ChangeWeapon((*weaponSlots)[size_t(weaponIndex)].weapon);
}

// The icon of the weapon a further press will take.
void WeaponManager::ShowSwitchIcon() {
    const int after = NextWeaponIndex(weaponIndex);
    if (switchWeaponButtonImage && after >= 0)
        if (Weapon* w = (*weaponSlots)[size_t(after)].weapon)
            switchWeaponButtonImage->SetSprite(w->ButtonUiLook());
}

// Returns the first controller in component order that suits the weapon's class, or null when none
// does. A cast also accepts derived classes, so if two controllers match the same rule, the
// earlier one in `controllers` wins.
WeaponController* WeaponManager::ControllerFor(const Weapon& w) const {
    const bool healer = dynamic_cast<const Healer*>(&w) != nullptr;
    const bool aoe = dynamic_cast<const Aoe*>(&w) != nullptr;
    const bool gun = dynamic_cast<const Gun*>(&w) != nullptr;
    // The all-mighty weapon (ID 100) has a controller of its own, the first rule of the list.
    for (WeaponController* c : controllers) {
        if (w.ID() == 100 && dynamic_cast<AllMightyWeapon*>(c)) return c;
        if (healer && dynamic_cast<HealerController*>(c)) return c;
        if (aoe && dynamic_cast<AoeController*>(c)) return c;
        if (dynamic_cast<const Bow*>(&w) && dynamic_cast<BowController*>(c)) return c;
        if (dynamic_cast<const FlameThrower*>(&w) && dynamic_cast<FlameThrowerController*>(c)) return c;
        // Healer and Aoe derive from Gun, so `gun` is true for them too. Without the exclusions a
        // rifle controller standing earlier in the list would take their weapons, and the one with
        // ID 100 as well.
        if (gun && !aoe && !healer && w.ID() != 100 && dynamic_cast<RifleController*>(c)) return c;
    }
    return nullptr;
}

// Puts a weapon in hand: everything belonging to the old one is switched off first, then
// controller, pictures and button are set for the new one. A null weapon changes nothing. If no
// controller fits, the error is logged, the pictures still change, and all controllers stay
// disabled.
void WeaponManager::ChangeWeapon(Weapon* weapon) {
    if (!weapon) return;
    currentHoldingWeapon = weapon;
    for (WeaponController* c : controllers)
        c->SetEnabled(false);
    game::PlayerController* player = playerController;
    if (rg::SceneObject* display = player ? player->PowerDisplay() : nullptr) display->SetActive(false);
    if (bulletName) bulletName->Object().SetActive(false);
    if (animator) {
        animator->Stop();
        // The weapon's sequences live as long as its record: shared without owning.
        std::vector<AnimationRef> sequences;
        // Each reference points at an element of `weapon->animations`. Adding to or removing from
        // that vector while the animator holds them would leave the pointers dangling.
        for (SpriteAnimation& a : weapon->animations)
            sequences.push_back(AnimationRef(AnimationRef(), &a));
        animator->SetAnimations(std::move(sequences));
    }
    currentController = ControllerFor(*weapon);
    if (!currentController)
        GetRuntime().Log().Error(Object().Name() + ": no weapon controller fires " + weapon->Name() + ".");
    if (dynamic_cast<BowController*>(currentController)) {
        if (rg::SceneObject* display = player ? player->PowerDisplay() : nullptr) display->SetActive(true);
    } else if (dynamic_cast<AllMightyWeapon*>(currentController) && bulletName) {
        bulletName->Object().SetActive(true);
    }
    // The controller receives its weapon while still disabled and is enabled at the end of this
    // method, so it does not run with the previous weapon.
    if (currentController) currentController->ChangeTo(weapon);
    if (torsoGraphics) torsoGraphics->SetSprite(weapon->Look());
    if (legsGraphics) legsGraphics->SetSprite(weapon->Legs());
    ShowAbilityOnButton(*weapon);
    if (currentController) currentController->SetEnabled(true);
}

// Tells three cases apart: no ability object empties the fill and the timer, the type None shows
// the plain button in `disabledColor`, and a real ability shows its own picture.
void WeaponManager::ShowAbilityOnButton(Weapon& weapon) {
    Modification* ability = weapon.CurrentModification();
    if (!ability) {
        SetFill(0);
        if (specialButtonTimer) specialButtonTimer->SetText("");
        return;
    }
    if (ability->Type() == ModificationType::None) {
        if (specialButtonImage) specialButtonImage->SetSprite(noAbilityButton);
        if (specialButtonFill) {
            specialButtonFill->SetSprite(noAbilityButton);
            specialButtonFill->SetColor(disabledColor);
        }
        SetFill(1);
        if (specialButtonTimer) specialButtonTimer->SetText("");
        return;
    }
    // While the ability is in use or cooling down, its running routine draws fill and timer.
    if (ability->IsUseable()) {
        SetFill(1);
        const ModificationValue* v = ability->CurrentValues();
        SetTimer(v ? v->useTime : 0);
    }
    if (specialButtonFill) {
        // White removes the tint that a weapon with an ability of type None may have left on the
        // shared fill image.
        specialButtonFill->SetColor(rg::Color::White());
        specialButtonFill->SetSprite(ability->uiButton);
    }
    if (specialButtonImage) specialButtonImage->SetSprite(ability->uiButton);
}

// ---------------------------------------------------------------- abilities

void WeaponManager::SpecialButton() {
    Weapon* w = currentHoldingWeapon;
    Modification* m = w ? w->CurrentModification() : nullptr;
    // The tutorial hands out an ability the new player does not own yet, so that its boss
    // phase can show what the button does: unowned, it works at its first level's values
    // (CurrentValues), and the owned level in the shared record stays as it is.
    const bool owned = m && (m->CurrentLevel() != ModificationLevel::None || Tutorial::IsTutorialRunning());
    // IsUseable stays false from the start of UseAbility to the end of Cooldown, so further
    // presses in that time cannot start a second routine for the same ability.
    if (!m || LevelPaused() || !owned || !m->IsUseable()) return;
    StartRoutine(UseAbility(w, m));
}

// Applies the ability, counts its use time down once per frame, removes it and hands over to
// Cooldown. The routine keeps the weapon and ability it was started with, so the count goes on
// after a weapon switch.
rg::Routine WeaponManager::UseAbility(Weapon* w, Modification* m) {
    w->ApplyAbility(m);
    m->SetIsUseable(false);
    m->SetInUse(true);
    if (m->feedback) TouchButtonFeedback::Call(GetRuntime());
    const ModificationValue* v = m->CurrentValues();
    const float useTime = v ? v->useTime : 0;
    float s = useTime;
    while (s > 0) {
        s -= GetRuntime().GetClock().DeltaTime();
        // Other weapons' routines may be running too, and they share one button; only the one
        // belonging to the weapon in hand draws. With a use time of 5 and 2.4 seconds left, the
        // fill is 0.48 and the timer shows 3. The loop is entered only with a positive use time,
        // so the division never meets zero.
        if (w == currentHoldingWeapon) {
            SetFill(s / useTime);
            SetTimer(std::ceil(s));
        }
        co_await rg::EndOfFrame();
    }
    // Ended already when the level was left (ResetAllAbilites): not removed a second time.
    if (m->InUse()) {
        m->SetInUse(false);
        w->RemoveAbility(m);
    }
    StartRoutine(Cooldown(w, m));
}

rg::Routine WeaponManager::Cooldown(Weapon* w, Modification* m) {
    const ModificationValue* v = m->CurrentValues();
    const float repeat = v ? v->repeatUseTime : 0;
    float t = 0;
    while (t < repeat) {
        t += GetRuntime().GetClock().DeltaTime();
        if (w == currentHoldingWeapon) {
            SetFill(t / repeat);
            SetTimer(std::ceil(repeat - t));
        }
        co_await rg::EndOfFrame();
    }
    if (w == currentHoldingWeapon) SetFill(1);
    m->SetIsUseable(true);
    const Modification* inHand = currentHoldingWeapon ? currentHoldingWeapon->CurrentModification() : nullptr;
    if (const ModificationValue* now = inHand ? inHand->CurrentValues() : nullptr) SetTimer(now->useTime);
}

void WeaponManager::ResetAllAbilites() {
    for (WeaponSlot& s : *weaponSlots) {
        Modification* ability = s.weapon ? s.weapon->CurrentModification() : nullptr;
        if (!ability || !ability->InUse()) continue;
        s.weapon->RemoveAbility(ability);
        // Clearing this flag tells a UseAbility routine that is still running to skip its own
        // RemoveAbility, so the effect is taken off once.
        ability->SetInUse(false);
    }
}

void WeaponManager::SetFill(float amount) {
    if (specialButtonFill) specialButtonFill->SetFillAmount(amount);
}

void WeaponManager::SetTimer(float seconds) {
    if (specialButtonTimer) specialButtonTimer->SetText(rg::FormatNumber(seconds, "#,#"));
}

void WeaponManager::SetBulletName(const std::string& name) {
    if (bulletName) bulletName->SetText("Bullet Name: " + name);
}

// Appends to whatever the label holds, so SetBulletName has to come first each time to start the
// text afresh; otherwise ability lines pile up.
void WeaponManager::SetAbilityName(const std::string& name) {
    if (bulletName) bulletName->SetText(bulletName->GetText() + "\nAbility Name: " + name);
}

} // namespace game
