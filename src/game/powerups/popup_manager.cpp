// The power-up manager.
//   start-up and the schedule     the button, the boxes of the level
//   the button                    SetPopup, ClickThePopupButton
//   effects                       UsePopup, the use countdown, the slow-time sound and music
//   taking effects back           RemovePopupEffect, RemovePopupNow, RemoveAllPopups
#include "game/powerups/popup_manager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/battlefield/wall.hpp"
#include "game/enemies/enemy_sound_controller.hpp"
#include "game/level/level_manager.hpp"
#include "game/persistence/database.hpp"
#include "game/player/touch_button_feedback.hpp"
#include "game/powerups/popup_controller.hpp"
#include "game/powerups/time_slows_down_effect.hpp"
#include "game/weapons/weapon.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/template.hpp"
#include "runtime/text/number_format.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/text.hpp"

namespace game {

RG_REGISTER_TYPE(PopupManager, "PopupManager") {
    type.Field("popupTemplate", &PopupManager::popupTemplate)
        .Field("popups", &PopupManager::popups)
        .Field("noPopupButton", &PopupManager::noPopupButton)
        .Field("timeSlowsDownEffect", &PopupManager::timeSlowsDownEffect)
        .Field("feedbackColor", &PopupManager::feedbackColor)
        .State("hasPop", &PopupManager::hasPop)
        .Reported("activePops", &PopupManager::ActivePopupCount);
}

namespace {
constexpr float kEnemyTimeSpeed = 4;     // enemy-time units a game second
constexpr float kMusicTurnedDown = 0.2f; // the music's volume while time runs slow
constexpr float kHurriedOverlay = 30;    // the overlay's speed factor once the effect is over
} // namespace

// ---------------------------------------------------------------- start-up and the schedule

void PopupManager::Start() {
    // Registered ahead of the template test, so a manager without a box template is set as the
    // current one too.
    GetRuntime().GetInstances().Set(this);
    hasPop = false;
    if (!popupTemplate) return; // a level without power-ups: the button keeps its look
    rg::SceneObject* button = GetRuntime().FindWithTag("PopButton");
    if (!button) GetRuntime().Log().Error(Object().Name() + ": no object tagged \"PopButton\" in the level.");
    popButton = button ? button->GetComponent<rg::Button>() : nullptr;
    popupButtonImage = button ? button->GetComponent<rg::Image>() : nullptr;
    rg::SceneObject* timer = button ? button->FindChild("TimerText") : nullptr;
    timerText = timer ? timer->GetComponent<rg::Text>() : nullptr;
    // A missing part is logged but does not stop the start-up: the boxes still come, and the code
    // that uses these three pointers tests them first.
    if (button && (!popButton || !popupButtonImage || !timerText))
        GetRuntime().Log().Error(button->Name() +
                                 ": the power-up button needs a Button, an Image and a child \"TimerText\" "
                                 "with a Text.");
    if (timerText) timerText->SetText("");
    if (popupButtonImage) popupButtonImage->SetSprite(noPopupButton);
    activePops.clear();
    // One routine per entry, so absoluteTime counts from here and not from the box before, and the
    // order of the list does not matter.
    for (const PopupSpawn& entry : popups)
        StartRoutine(SpawnPopup(entry));
}

// The entry is taken by value because the routine outlives the call: its own copy is still there
// after the wait, whatever happens to the list meanwhile.
rg::Routine PopupManager::SpawnPopup(PopupSpawn ps) {
    co_await rg::WaitSeconds(ps.absoluteTime);
    if (!popupTemplate) co_return;
    rg::SceneObject* box = GetRuntime().GetPool().Spawn(*popupTemplate, ps.position + glm::vec3(0, 0.5f, 0));
    if (auto* controller = box->GetComponent<PopupController>()) {
        controller->SetPopup(ps.popup);
        co_return;
    }
    // A box without a controller could never hand over its power-up, so it is logged and goes
    // straight back to the pool.
    GetRuntime().Log().Error(box->Name() + ": the power-up box template needs a PopupController.");
    GetRuntime().GetPool().Despawn(box);
}

// ---------------------------------------------------------------- the button

void PopupManager::SetPopup(const Popup* pop) {
    if (!pop) return;
    hasPop = true;
    if (popupButtonImage) popupButtonImage->SetSprite(pop->ButtonLook());
    if (popButton) {
        // The listener of a power-up still held is dropped first; otherwise one tap would also run
        // the older one. The new listener keeps only the pointer, so `pop` has to outlive its stay
        // on the button.
        popButton->onClick.RemoveAllListeners();
        popButton->onClick.AddListener([this, pop] { ClickThePopupButton(pop); });
    }
    Log("collected", pop);
}

void PopupManager::ClickThePopupButton(const Popup* pop) {
    LevelManager* level = LevelManager::Instance();
    // A refused tap changes nothing: the listener and hasPop stay, and the player can tap again
    // once the pause or the running effect is over.
    if (!pop || (level && level->IsPaused()) || !activePops.empty()) return;
    // The tap is used up before the effect starts, so a second one cannot use the same power-up
    // again. `pop` is a parameter of its own here, so it stays valid even if dropping the listener
    // destroys the lambda that called.
    if (popButton) popButton->onClick.RemoveAllListeners();
    UsePopup(pop);
    if (EnemySoundController* sounds = EnemySoundController::Instance())
        if (const rg::AudioClip* click = pop->ClickButtonSound())
            sounds->GetOneShotSound(click, {0, 0}, click->Length(), false);
    hasPop = false;
}

// ---------------------------------------------------------------- effects

void PopupManager::UsePopup(const Popup* pop) {
    if (!pop) return;
    // Entered before any routine starts: RemovePopupEffect takes back only what it finds in this
    // list, and a filled list makes ClickThePopupButton refuse further taps.
    activePops.push_back(pop);
    switch (pop->Type()) {
    case PopupType::AttackRate:
        // The weapons are remembered, not looked up again at the end, so that exactly those sped
        // up are slowed down even if the slots change in between.
        if (!weaponsUsedOn) weaponsUsedOn = SlotWeapons();
        for (Weapon* w : *weaponsUsedOn)
            if (w) w->ChangeAttackRate(pop->AttackRate());
        break;
    case PopupType::TimeSlowsDown:
        RampEnemyTime(pop->EnemyTimeSlow());
        StartRoutine(EffectSound(pop));
        if (timeSlowsDownEffect) {
            rg::SceneObject* overlay = GetRuntime().GetPool().Spawn(*timeSlowsDownEffect, {0, 0, 0});
            // Kept so that RemovePopupEffect can hurry the overlay when the power-up ends.
            timeEffect = overlay->GetComponent<TimeSlowsDownEffect>();
            if (timeEffect)
                timeEffect->StartIt(float(pop->UseTime()));
            else
                GetRuntime().Log().Error(overlay->Name() +
                                         ": the slow-time overlay needs a TimeSlowsDownEffect.");
        }
        break;
    case PopupType::HealWalls: {
        std::vector<Wall*> walls;
        // Only walls that exist at this moment are healed. Each is given the duration itself, so
        // nothing has to be taken back later.
        GetRuntime().FindObjectsOfType(walls);
        for (Wall* wall : walls)
            wall->Heal(pop->HealWalls(), float(pop->UseTime()));
        break;
    }
    case PopupType::InfinityAmmo:
        if (WeaponManager* weapons = WeaponManager::Instance()) weapons->SetInfinityAmmo(true);
        break;
    }
    TouchButtonFeedback::Call(GetRuntime(), feedbackColor);
    // The countdown runs for every type, also for one with nothing to undo, because its end is
    // what empties activePops and frees the button for the next use.
    StartRoutine(UseCountdown(pop));
    Log("used", pop);
}

// The button counts useTime, useTime - 1, ..., 1 by the game second, then the effect ends
// (0 shows as the empty text).
rg::Routine PopupManager::UseCountdown(const Popup* pop) {
    int s = pop->UseTime();
    for (;;) {
        // Written before the test for the end, so the last pass, with s at 0, wipes the number. A
        // useTime of 3 shows 3, 2 and 1 and ends after three waits.
        if (timerText) timerText->SetText(rg::FormatNumber(float(s), "#,#"));
        if (s <= 0) {
            RemovePopupEffect(pop);
            co_return;
        }
        s -= 1;
        co_await rg::WaitSeconds(1);
    }
}

// The slow-time sound loops for useTime - 1 real seconds over music turned down to 0.2.
rg::Routine PopupManager::EffectSound(const Popup* pop) {
    // Either mute setting skips the whole routine, so the music is not turned down for a sound
    // that will not play.
    if (!pop->EffectSound() || Database::MuteSound() || Database::MuteMusic()) co_return;
    LevelManager* level = LevelManager::Instance();
    rg::AudioSource* music = level ? level->MusicPlayer() : nullptr;
    if (music) {
        // An effect that starts while the last one is still fading the music back finds a value
        // here and keeps it. Reading the volume again would store a half-restored level as the
        // original.
        if (!musicVolumeBefore_) musicVolumeBefore_ = music->Volume();
        // The sound waits for the fade: from volume 1 down to 0.2 takes about 0.8 game seconds.
        co_await FadeMusic(kMusicTurnedDown);
    }
    const float seconds = float(pop->UseTime() - 1);
    if (EnemySoundController* sounds = EnemySoundController::Instance()) {
        popupSoundEffect = sounds->GetOneShotSound(pop->EffectSound(), {0, 0}, seconds, true);
        effectClip_ = pop->EffectSound();
    }
    // Real time goes on when game time slows or stops, so this wait and the game-second countdown
    // of UseCountdown can drift apart.
    co_await rg::WaitRealSeconds(seconds);
    ReturnEffectSound();
    if (music && musicVolumeBefore_) {
        co_await FadeMusic(*musicVolumeBefore_);
        // Emptied only after the fade has arrived, so the next effect measures the full volume
        // afresh.
        musicVolumeBefore_.reset();
    }
}

// One volume unit a game second, until the music stands at `to`.
rg::Routine PopupManager::FadeMusic(float to) {
    LevelManager* level = LevelManager::Instance();
    for (;;) {
        // The player is asked for again each frame, so the fade ends quietly if the level no
        // longer has one.
        rg::AudioSource* music = level ? level->MusicPlayer() : nullptr;
        if (!music) co_return;
        const float now = music->Volume();
        const float step = GetRuntime().GetClock().DeltaTime();
        // The last step lands exactly on the target. Without this, a volume of 0.21 heading for
        // 0.2 with a step of 0.016 would overshoot and swing around it.
        if (std::abs(to - now) <= step) {
            music->SetVolume(to);
            co_return;
        }
        music->SetVolume(now + (to > now ? step : -step));
        co_await rg::EndOfFrame();
    }
}

void PopupManager::RampEnemyTime(float to) {
    LevelManager* level = LevelManager::Instance();
    if (!level) return;
    // Two ramps at once would pull the enemy time towards different targets, for example when an
    // effect ends before its slowing ramp is through.
    if (enemyTimeRamp_) StopRoutine(enemyTimeRamp_);
    enemyTimeRamp_ = StartRoutine(level->SetEnemyTime(to, kEnemyTimeSpeed));
}

std::vector<Weapon*> PopupManager::SlotWeapons() const {
    WeaponManager* weapons = WeaponManager::Instance();
    return weapons ? WeaponManager::WeaponsFromWeaponSlots(weapons->WeaponSlots()) : std::vector<Weapon*>();
}

// ---------------------------------------------------------------- taking effects back

void PopupManager::RemovePopupEffect(const Popup* pop) {
    if (!pop) return;
    // Taken back already (the level was left while its countdown ran): never twice.
    auto it = std::find(activePops.begin(), activePops.end(), pop);
    if (it == activePops.end()) return;
    // From here on the power-up counts as ended: a later call for it stops at the test above, and
    // the button accepts a tap again.
    activePops.erase(it);
    switch (pop->Type()) {
    case PopupType::InfinityAmmo:
        if (WeaponManager* weapons = WeaponManager::Instance()) weapons->SetInfinityAmmo(false);
        break;
    case PopupType::TimeSlowsDown:
        RampEnemyTime(1);
        // With a use time of 8, the inner ring's rate goes from 0.1375 to 4.125 scale units a game
        // second. The overlay then returns itself to the pool, so the pointer is dropped and not
        // used again.
        if (timeEffect) timeEffect->GlobalSpeed = kHurriedOverlay;
        timeEffect = nullptr;
        break;
    case PopupType::AttackRate: {
        const std::vector<Weapon*> weapons = weaponsUsedOn ? *weaponsUsedOn : SlotWeapons();
        // The reciprocal cancels the factor given in UsePopup: 2 and then 0.5 multiply to 1. The
        // rate must therefore not be 0.
        for (Weapon* w : weapons)
            if (w) w->ChangeAttackRate(1 / pop->AttackRate());
        break;
    }
    case PopupType::HealWalls:
        break; // the healing runs its course
    }
    // A power-up collected during the effect is already on the button and keeps its picture.
    if (!hasPop && popupButtonImage) popupButtonImage->SetSprite(noPopupButton);
    // Emptied so that the next AttackRate power-up reads the slots afresh.
    weaponsUsedOn.reset();
    Log("ended", pop);
}

void PopupManager::RemovePopupNow(const Popup* pop) {
    // This has to come first: RemovePopupEffect may start the ramp back to normal enemy time,
    // which would be stopped as well if the order were reversed. Waiting SpawnPopup routines end
    // too, so boxes still to come are not placed.
    StopAllRoutines();
    // The ramp behind this handle has just been stopped, so RampEnemyTime must not try to stop it
    // again.
    enemyTimeRamp_ = {};
    RemovePopupEffect(pop);
    // The stopped countdown can no longer wipe its number, so the text is cleared here.
    if (!hasPop) ShowEmptyButton();
    ReturnEffectSound();
    // The sound routine was ended with the music turned down: it comes back at once.
    if (musicVolumeBefore_) {
        LevelManager* level = LevelManager::Instance();
        if (rg::AudioSource* music = level ? level->MusicPlayer() : nullptr)
            music->SetVolume(*musicVolumeBefore_);
        musicVolumeBefore_.reset();
    }
}

void PopupManager::RemoveAllPopups() {
    // Walks a copy, because RemovePopupEffect erases from activePops and would invalidate the
    // loop. Running countdowns are left alone and later find their power-up gone.
    const std::vector<const Popup*> inUse = activePops;
    for (const Popup* pop : inUse)
        RemovePopupEffect(pop);
}

void PopupManager::ShowEmptyButton() {
    if (timerText) timerText->SetText("");
    if (popupButtonImage) popupButtonImage->SetSprite(noPopupButton);
}

// The looping sound goes back unless its object already went (its own lifetime) and now
// plays something else.
void PopupManager::ReturnEffectSound() {
    rg::SceneObject* sound = popupSoundEffect;
    // Cleared before any return, so a second call does nothing.
    popupSoundEffect = nullptr;
    if (!sound || !sound->ActiveSelf()) return;
    auto* source = sound->GetComponent<rg::AudioSource>();
    if (!source || source->Clip() == effectClip_) GetRuntime().GetPool().Despawn(sound);
}

// Reads `pop` without a test; its callers have returned on null before they get here.
void PopupManager::Log(const char* what, const Popup* pop) {
    GetRuntime().Log().Info("Power-up " + std::string(what) + ": " + std::string(rg::EnumName(pop->Type())) +
                            " (" + std::to_string(pop->UseTime()) + " s)");
}

} // namespace game
