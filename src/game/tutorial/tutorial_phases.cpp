// The tutorial's phase routines, in the order the script runs them. Each ends with
// ChangeCurrentPhase(next), or with Lost(phase) for the phases that can be lost; waits are in
// game seconds unless they say real seconds (those run while the level is paused).
#include "game/battlefield/objects_portal.hpp"
#include "game/battlefield/wall.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/spawner.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_tp.hpp"
#include "game/powerups/popup_controller.hpp"
#include "game/powerups/popup_manager.hpp"
#include "game/tutorial/tutorial.hpp"
#include "game/tutorial/tutorial_target.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "runtime/pool.hpp"
#include "runtime/template.hpp"
#include "runtime/ui/button.hpp"

namespace game {

namespace {
// The button of the HUD object with `tag`; null (logged) when there is none.
rg::Button* TaggedButton(rg::Runtime& runtime, const char* tag) {
    rg::SceneObject* o = runtime.FindWithTag(tag);
    rg::Button* button = o ? o->GetComponent<rg::Button>() : nullptr;
    if (!button) runtime.Log().Error(std::string("The tutorial needs a button tagged \"") + tag + "\".");
    return button;
}
} // namespace

// Only time spent aiming counts: a frame's game time is added when the player was aiming at
// the end of the frame before.
rg::Routine Tutorial::AimPhase(float seconds) {
    SetActive(finger, true);
    SetActive(shootCircle, true);
    CanShoot();
    TriggerHint("Shoot");
    bool wasAiming = false;
    float counter = 0;
    for (;;) {
        co_await rg::EndOfFrame();
        // The counter stops while the player is not aiming but is never reset, so the time can be
        // gathered in several stretches. With frames of 0.02 s, seven seconds take about 350
        // aiming frames.
        if (wasAiming) counter += GetRuntime().GetClock().DeltaTime();
        if (counter >= seconds) break;
        PlayerController* player = PlayerController::Instance();
        wasAiming = player && player->CurrentlyAiming();
    }
    ChangeCurrentPhase(TutorialPhase::TargetEliminations);
}

rg::Routine Tutorial::TargetPhase() {
    CanShoot();
    // Targets appear one at a time, each after the one before has been switched off. The loop
    // variable is a reference to the list's own pointer, so setting it to null below clears the
    // entry in tutorialTargets and not just a copy.
    for (TutorialTarget*& target : tutorialTargets) {
        if (!target) continue;
        rg::SceneObject* o = &target->Object();
        o->SetActive(true);
        // The wait watches the scene object's own active flag, so a target counts as hit once it
        // is switched off.
        co_await rg::WaitUntil([o] { return !o->ActiveSelf(); });
        target = nullptr; // a dead target is destroyed half a second later
    }
    ChangeCurrentPhase(TutorialPhase::Teleports);
}

rg::Routine Tutorial::TeleportPhase(int times) {
    if (playerTeleports.size() < 2) {
        ChangeCurrentPhase(TutorialPhase::Enemies); // logged at the start: no spot to move to
        co_return;
    }
    rg::Runtime& runtime = GetRuntime();
    for (int round = 0; round < times; ++round) {
        PlayerController* player = PlayerController::Instance();
        if (!player) co_return;
        PlayerTP* spot = nullptr;
        // Draws again until the spot is neither empty nor the one the player stands on, so every
        // round asks for a real move. With two spots and the player on the first, only the second
        // can be chosen. The list must hold a usable spot other than the player's for the drawing
        // to end.
        do
            spot = playerTeleports[size_t(runtime.GetRandom().Range(0, int(playerTeleports.size())))];
        while (!spot || spot == player->GetCurrentTP());
        rg::SceneObject* indicator = nullptr;
        if (teleportIndicator)
            indicator = runtime.GetPool().Spawn(*teleportIndicator,
                                                spot->GetTransform().Position() + glm::vec3(0, 0.7f, 0));
        co_await rg::WaitUntil([player, spot] { return player->GetCurrentTP() == spot; });
        // The indicator goes back to the pool in the round that spawned it, so no more than one
        // marks a spot at a time.
        if (indicator) runtime.GetPool().Despawn(indicator);
        co_await rg::WaitSeconds(0.3f);
    }
    ChangeCurrentPhase(TutorialPhase::Enemies);
}

rg::Routine Tutorial::EnemiesPhase() {
    // The order matters: the count is cleared before the group is released, so each kill counted
    // from here on belongs to this phase.
    ResetKills();
    Group(0);
    const int size = GroupSize(0);
    LevelManager* level = Level();
    for (;;) {
        co_await rg::EndOfFrame();
        // The loss is tested before the kill count, so an enemy using the portal in the same frame
        // as the last kill still loses the phase.
        if (enemyPortal && enemyPortal->EnemyTeleporting()) {
            Lost(TutorialPhase::Enemies);
            co_return;
        }
        if (level && level->KilledEnemies() == size) break;
    }
    ChangeCurrentPhase(TutorialPhase::Popup);
}

rg::Routine Tutorial::PopupPhase() {
    rg::Runtime& runtime = GetRuntime();
    LevelManager* level = Level();
    PopupManager* popups = PopupManager::Instance();
    if (!level || !popups || !popups->PopupTemplate()) {
        runtime.Log().Error(Object().Name() +
                            ": the power-up phase needs a PopupManager with a box template.");
        co_return;
    }
    // The wall is raised again only if it has fallen, and before the crowd is released.
    if (lowerWall && lowerWall->Dead()) {
        runtime.Log().Info("reviving");
        lowerWall->Revive();
    }
    ResetKills();
    // 2. A box of the tutorial's own, opened by the player's shots.
    rg::SceneObject* box =
        runtime.GetPool().Spawn(*popups->PopupTemplate(), glm::vec3(popupSpawnPosition, 0));
    if (auto* controller = box->GetComponent<PopupController>())
        controller->SetPopup(popup);
    else
        runtime.Log().Error(box->Name() + ": the power-up box template needs a PopupController.");
    // The box being switched off is the sign that it was opened. There is no time limit, so the
    // crowd does not come until the player has shot it.
    co_await rg::WaitUntil([box] { return !box->ActiveSelf(); });
    // 3. The crowd.
    Group(1);
    const SingleWave* group = GroupAt(1);
    const int size = group ? group->EnemiesAmount() : 0;
    // Waits a third of the time the group takes to arrive. For example, 30 enemies at 0.6 s apart
    // need 18 s, so the warning is started after 6 s, with part of the crowd still to come. A
    // missing group gives no wait.
    co_await rg::WaitSeconds(group ? group->timeBetweenEach * float(size) / 3 : 0);
    SetInstructions("Oh No! Many enemies are trying to reach the portal.");
    co_await rg::WaitSeconds(10);
    // 5. Paused until the button is pressed.
    level->Pause(true);
    // A delay of 0 replaces the usual half second, so the call to press the button comes up
    // together with the pause.
    SetInstructions("Fast! Press the POWER button.", 0);
    SetActive(finger, true);
    TriggerHint("PointAtPopup");
    SetActive(blockerPopup, false);
    // The listener only sets a flag; the routine polls it and does the rest itself, so the steps
    // after the press stay in order.
    if (rg::Button* button = TaggedButton(runtime, "PopButton"))
        button->onClick.AddListener([this] { PressPopupButtonOnUI(); });
    co_await rg::WaitUntil([this] { return pressedThePopUIButton_; });
    // 6. The tutorial uses the power-up itself, now that time runs again.
    level->Pause(false);
    popups->ClickThePopupButton(popup);
    SetInstructions("Great, now you can kill the enemies and not worry about time.");
    SetActive(finger, false);
    // Using >= lets the wait end even if several kills in one frame carry the count past the size.
    // Capturing size by reference holds because it lives in the coroutine's frame, which lasts
    // through the wait.
    co_await rg::WaitUntil([level, &size] { return level->KilledEnemies() >= size; });
    co_await rg::WaitSeconds(0.5f);
    // Ends the power-up here so that it does not run on into the bomber phase.
    popups->RemovePopupNow(popup);
    ChangeCurrentPhase(TutorialPhase::Bomber);
}

// The player cannot fire: the bomber blows itself up against the wall, which counts as its kill.
rg::Routine Tutorial::BomberPhase() {
    // The wall has to stand before the group is released, since the bomber needs it to blow itself
    // up against.
    if (lowerWall && lowerWall->Dead()) lowerWall->Revive();
    co_await rg::WaitSeconds(1);
    ResetKills();
    Group(2);
    const int size = GroupSize(2);
    LevelManager* level = Level();
    if (!level) co_return;
    co_await rg::WaitUntil([level, &size] { return level->KilledEnemies() == size; });
    ChangeCurrentPhase(TutorialPhase::EnemyTeleport);
}

rg::Routine Tutorial::WindowPhase() {
    LevelManager* level = Level();
    if (!level || !enemyPortal) {
        GetRuntime().Log().Error(Object().Name() +
                                 ": the window phase needs the level controller and a window.");
        co_return;
    }
    ResetKills();
    Group(3);
    const int size = GroupSize(3);
    ObjectsPortal* window = enemyPortal;
    // In EnemiesPhase a teleporting enemy means a loss; here it is the cue for the lesson.
    co_await rg::WaitUntil([window] { return window->EnemyTeleporting(); });
    co_await rg::WaitSeconds(0.5f);
    level->Pause(true);
    SetInstructions("Enemies can teleport from one place to another via the windows.");
    // Real seconds are needed here: the level is paused, and a wait in game time would not run
    // out.
    co_await rg::WaitRealSeconds(5);
    SetInstructions("Kill the enemy.");
    co_await rg::WaitRealSeconds(1);
    // Shooting is allowed only after the explanation, so the enemy cannot be shot before it has
    // been seen using the window.
    CanShoot();
    level->Pause(false);
    co_await rg::WaitUntil([level, &size] { return level->KilledEnemies() == size; });
    ChangeCurrentPhase(TutorialPhase::EnemiesSecond);
}

rg::Routine Tutorial::SecondEnemiesPhase() {
    LevelManager* level = Level();
    if (!level) co_return;
    ResetKills();
    Group(4);
    const int size = GroupSize(4);
    co_await rg::WaitSeconds(2);
    SetInstructions("Oh boy, more enemies are coming, disable them before they reach the portal!");
    co_await rg::WaitSeconds(1);
    for (;;) {
        // Here the phase is lost when the spawner wall falls, because the next phase needs it
        // standing at its start. The test runs once a second and comes before the kill count, so a
        // fallen wall loses even if the last enemy has died as well.
        if (wallSpawner && wallSpawner->Dead()) {
            Lost(TutorialPhase::EnemiesSecond);
            co_return;
        }
        if (level->KilledEnemies() == size) break;
        co_await rg::WaitSeconds(1);
    }
    ChangeCurrentPhase(TutorialPhase::WallSpawner);
}

// The enemies break the red-bordered wall (the player cannot fire), and its portal releases
// the upper spawner's wave.
rg::Routine Tutorial::SpawnerWallPhase() {
    LevelManager* level = Level();
    if (!level || !wallSpawner) {
        GetRuntime().Log().Error(Object().Name() +
                                 ": the spawner wall phase needs the level controller and the wall.");
        co_return;
    }
    // The kill count is not reset because this phase does not use it: it ends when no living enemy
    // is left, whichever spawner released it.
    level->SetWinAfterKillAll(false);
    Group(5);
    rg::SceneObject* wall = &wallSpawner->Object();
    // The wall's object being switched off shows that the enemies have broken it; until then the
    // player can only watch.
    co_await rg::WaitUntil([wall] { return !wall->ActiveSelf(); });
    co_await rg::WaitRealSeconds(0.5f);
    level->Pause(true);
    SetInstructions("Watch out for them red border walls, they become enemy spawners when destroyed.");
    co_await rg::WaitRealSeconds(6);
    SetInstructions("Kill the enemies.");
    co_await rg::WaitRealSeconds(1);
    level->SetTotalEnemiesAmount(0);
    CanShoot();
    level->Pause(false);
    float firstGroup = 0;
    if (upperSpawner && !upperSpawner->Wave().Waves().empty())
        firstGroup = upperSpawner->Wave().Waves().front().timeUntill;
    // The first search must wait until the upper spawner has released something, or it would find
    // no enemies and end the phase at once. If its first group comes after 3 s, the search starts
    // after 7 s.
    co_await rg::WaitSeconds(firstGroup + 4);
    while (AnyEnemyAlive())
        co_await rg::WaitSeconds(2);
    ChangeCurrentPhase(TutorialPhase::Boss);
}

rg::Routine Tutorial::BossPhase() {
    rg::Runtime& runtime = GetRuntime();
    LevelManager* level = Level();
    if (!level) co_return;
    ResetKills();
    CanShoot();
    Group(6);
    const int size = GroupSize(6);
    // Gives the boss time to enter before the level is paused for the explanation.
    co_await rg::WaitSeconds(5);
    level->Pause(true);
    SetInstructions("Without a SPECIAL ABILITY POWER, it will be hard to kill the BOSS.");
    co_await rg::WaitRealSeconds(4);
    SetInstructions("Press the SPECIAL ABILITY POWER for your weapon!");
    co_await rg::WaitRealSeconds(1);
    SetActive(finger, true);
    SetActive(blockerSpecial, false);
    TriggerHint("PointAtAbility");
    if (rg::Button* button = TaggedButton(runtime, "SpecialButton"))
        button->onClick.AddListener([this] { PressSpecialButtonOnUI(); });
    // The level stays paused for as long as the player takes to press the button.
    co_await rg::WaitUntil([this] { return pressedTheAbilityUIButton_; });
    level->Pause(false);
    SetInstructions("Well done, now it's alot easier to eliminate the BOSS.");
    // The press itself only set the flag, so the special ability is triggered here, once time is
    // running again.
    if (WeaponManager* weapons = WeaponManager::Instance()) weapons->SpecialButton();
    SetActive(finger, false);
    co_await rg::WaitUntil([level, &size] { return level->KilledEnemies() >= size; });
    co_await rg::WaitSeconds(0.5f);
    // TutorialMain sees the change, enters the Win row and ends there.
    ChangeCurrentPhase(TutorialPhase::Win);
}

} // namespace game
