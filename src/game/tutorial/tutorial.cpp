// The tutorial script: its start, the common steps of its phases, the main routine that walks
// the phase table, and the three ways out (loss, win, skip). The phase routines themselves
// are in tutorial_phases.cpp.
//   registration and start-up     fields, OnCreate, Start
//   common steps                  clear, free spots, instructions, groups, phase changes
//   the main routine              the greeting, the phase table's entry steps
//   loss, win and skip            Lost, WinPhase, SkipTutorial and their panels
#include "game/tutorial/tutorial.hpp"

#include "game/battlefield/objects_portal.hpp"
#include "game/battlefield/wall.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_sound_controller.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/scene_transition_manager.hpp"
#include "game/level/spawner.hpp"
#include "game/persistence/database.hpp"
#include "game/persistence/game_settings.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_tp.hpp"
#include "game/powerups/popup.hpp"
#include "game/tutorial/tutorial_target.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "runtime/analytics/analytics.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/render/animator.hpp"
#include "runtime/template.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/text.hpp"

namespace game {

// Reported entries are bound to const getters instead of members, so the phase and the two press
// flags can be read through them but not set.
RG_REGISTER_TYPE(Tutorial, "Tutorial") {
    type.Field("tutorialAnimations", &Tutorial::tutorialAnimations)
        .Field("shootCircle", &Tutorial::shootCircle)
        .Field("finger", &Tutorial::finger)
        .Field("instructions", &Tutorial::instructions)
        .Field("blockerSwitch", &Tutorial::blockerSwitch)
        .Field("blockerPopup", &Tutorial::blockerPopup)
        .Field("blockerSpecial", &Tutorial::blockerSpecial)
        .Field("win", &Tutorial::win)
        .Field("lost", &Tutorial::lost)
        .Field("skipButton", &Tutorial::skipButton)
        .Field("playerTeleports", &Tutorial::playerTeleports)
        .Field("tutorialTargets", &Tutorial::tutorialTargets)
        .Field("teleportIndicator", &Tutorial::teleportIndicator)
        .Field("bottomRightSpawner", &Tutorial::bottomRightSpawner)
        .Field("upperSpawner", &Tutorial::upperSpawner)
        .Field("popup", &Tutorial::popup)
        .Field("popupSpawnPosition", &Tutorial::popupSpawnPosition)
        .Field("enemyPortal", &Tutorial::enemyPortal)
        .Field("lowerWall", &Tutorial::lowerWall)
        .Field("wallSpawner", &Tutorial::wallSpawner)
        .Field("instructionSound", &Tutorial::instructionSound)
        .Field("winSound", &Tutorial::winSound)
        .Field("lostSound", &Tutorial::lostSound)
        .Reported("currentPhase", &Tutorial::CurrentPhase)
        .Reported("pressedThePopUIButton", &Tutorial::PressedThePopUIButton)
        .Reported("pressedTheAbilityUIButton", &Tutorial::PressedTheAbilityUIButton);
}

namespace {
// PressLost reloads the tutorial by this name, so it has to stay equal to the name of the scene
// that holds the script.
constexpr const char* kTutorialScene = "Level - Tutorial";
constexpr const char* kGreeting = "Hello there sir, I'm gonna teach you how to play this awesome game.";
} // namespace

// ---------------------------------------------------------------- registration and start-up

// A tutorial scene that is open is the tutorial being played, also when it was opened without
// the menu: the weapon manager and the pause button, made after this, read the flag.
void Tutorial::OnCreate() {
    IsTutorialRunning() = true;
}

// The starting phase comes from the session flag, which a loss in an earlier scene may have set.
// currentPhase_ is assigned before ChangeCurrentPhase because that call logs the phase being left:
// a first run logs None, a retry logs the phase it returns to. The main routine is started last,
// since it chooses its first step from currentPhase_.
void Tutorial::Start() {
    PlayerController::AIM_MODE() = AimMode::AimShoot;
    GetRuntime().GetInstances().Set(this);
    currentPhase_ = StartPhase();
    ChangeCurrentPhase(StartPhase());
    ShowFreeSpots(true);
    pressedThePopUIButton_ = false;
    pressedTheAbilityUIButton_ = false;
    if (skipButton) skipButton->onClick.AddListener([this] { SkipTutorial(); });
    // Too few spots is only logged and the script still runs; TeleportPhase makes the same test
    // and moves straight on to Enemies.
    if (playerTeleports.size() < 2)
        GetRuntime().Log().Error(Object().Name() + ": the tutorial needs at least two teleport spots.");
    StartRoutine(TutorialMain());
}

void Tutorial::Update() {
    LevelManager* level = LevelManager::Instance();
    // The animator is stepped by hand only while the level is paused, using unscaled time
    // multiplied by its own speed. A real frame of 0.02 s at speed 1.5 advances the hint by 0.03
    // s.
    if (tutorialAnimations && level && level->IsPaused())
        tutorialAnimations->Advance(GetRuntime().GetClock().UnscaledDeltaTime() *
                                    tutorialAnimations->Speed());
}

// ---------------------------------------------------------------- common steps

void Tutorial::SetActive(rg::SceneObject* o, bool active) const {
    // Accepts null, so callers can pass authored objects that were left unassigned without testing
    // each one.
    if (o) o->SetActive(active);
}

// Logs on each call that finds no level manager and still returns null, so callers must test the
// result.
LevelManager* Tutorial::Level() const {
    LevelManager* level = LevelManager::Instance();
    if (!level) GetRuntime().Log().Error(Object().Name() + ": the tutorial needs the level controller.");
    return level;
}

// Gives a phase its neutral starting state: hints and panels hidden, all three blockers on, the
// default animation, and shooting off. Whatever a phase needs must be enabled after this call; a
// CanShoot() made before it would be undone.
void Tutorial::RemoveAllTutorialThings() {
    for (rg::SceneObject* o : {shootCircle, finger, instructions, win, lost})
        SetActive(o, false);
    // The blockers go on here and are lifted one at a time: PopupPhase takes off blockerPopup and
    // BossPhase blockerSpecial. The phase routines leave blockerSwitch on.
    for (rg::SceneObject* o : {blockerSwitch, blockerPopup, blockerSpecial})
        SetActive(o, true);
    if (tutorialAnimations) tutorialAnimations->Play("Default");
    if (WeaponManager* weapons = WeaponManager::Instance()) weapons->CanShootAtAll = false;
}

void Tutorial::CanShoot() {
    if (WeaponManager* weapons = WeaponManager::Instance()) weapons->CanShootAtAll = true;
}

// Every spot but the character's is hidden or shown.
void Tutorial::ShowFreeSpots(bool show) {
    for (PlayerTP* spot : playerTeleports)
        if (spot && !spot->HasPlayer()) spot->Object().SetActive(show);
}

void Tutorial::TriggerHint(const char* trigger) {
    if (tutorialAnimations) tutorialAnimations->SetTrigger(trigger);
}

void Tutorial::SetInstructions(const std::string& words, float time) {
    StartRoutine(ShowInstructions(words, time));
}

// The words are taken by value because the routine outlives the call: SetInstructions is often
// given a temporary string that is gone by the time the wait ends. The wait runs on real time so
// that instructions also appear while a phase has paused the level.
rg::Routine Tutorial::ShowInstructions(std::string words, float time) {
    SetActive(instructions, false);
    // With no words the panel simply stays hidden, and no sound is played.
    if (words.empty() || !instructions) co_return;
    co_await rg::WaitRealSeconds(time);
    instructions->SetActive(true);
    PlaySound(instructionSound);
    if (rg::Text* text = instructions->GetComponentInChildren<rg::Text>())
        text->SetText(words);
    else
        GetRuntime().Log().Error(instructions->Name() + ": the instruction panel needs a child with a Text.");
}

// Setting the field is the whole hand-over: TutorialMain polls it and enters the next phase once
// it differs from the one it waits on. The calling routine is not stopped, so a phase makes this
// its last step. The log line must come before the assignment to name the phase that ended.
void Tutorial::ChangeCurrentPhase(TutorialPhase toPhase) {
    GetRuntime().Log().Info(std::string(rg::EnumName(currentPhase_)) + " phase has ended");
    currentPhase_ = toPhase;
}

// Searches the whole scene on each call, so SpawnerWallPhase asks only every two seconds. Enemies
// that are dead but still present do not count.
bool Tutorial::AnyEnemyAlive() const {
    std::vector<Enemy*> enemies;
    GetRuntime().FindObjectsOfType(enemies);
    for (const Enemy* e : enemies)
        if (!e->Dead()) return true;
    return false;
}

const SingleWave* Tutorial::GroupAt(int index) const {
    // Indices start at 0: with seven groups, 0 to 6 are accepted, while -1 and 7 are logged and
    // give null.
    if (!bottomRightSpawner || index < 0 || index >= int(bottomRightSpawner->Wave().Waves().size())) {
        GetRuntime().Log().Error(Object().Name() + ": the bottom right spawner's wave has no group " +
                                 std::to_string(index) + ".");
        return nullptr;
    }
    return &bottomRightSpawner->Wave().Waves()[size_t(index)];
}

// A missing group has size 0. Right after ResetKills the kill count is 0 too, so a phase comparing
// the two moves on instead of waiting for enemies that never come.
int Tutorial::GroupSize(int index) const {
    const SingleWave* group = GroupAt(index);
    return group ? group->EnemiesAmount() : 0;
}

// The group is released by a routine of its own, so the phase carries on at once while its enemies
// are still arriving.
void Tutorial::Group(int index) {
    const SingleWave* group = GroupAt(index);
    LevelManager* level = Level();
    if (group && level) StartRoutine(level->SpawnSingleWave(*group, true));
}

// Call this before releasing a group: the phases compare the kill count with the size of that one
// group, so kills left from an earlier phase would end the wait too soon. The level's win after
// killing all is turned off as well, because the script decides when the tutorial is won.
void Tutorial::ResetKills() {
    if (LevelManager* level = Level()) {
        level->SetKilledEnemies(0);
        level->SetWinAfterKillAll(false);
    }
}

// ---------------------------------------------------------------- the main routine

rg::Routine Tutorial::TutorialMain() {
    // Only a run starting at None gets the greeting; a retry after a loss already has a phase set
    // and goes directly to its row.
    if (currentPhase_ == TutorialPhase::None) {
        RemoveAllTutorialThings();
        ShowFreeSpots(false);
        SetInstructions(kGreeting);
        co_await rg::WaitSeconds(4);
        ChangeCurrentPhase(TutorialPhase::Aim);
    }
    // The table's rows in order; each row whose phase is the current one runs.
    for (int p = int(TutorialPhase::Aim); p <= int(TutorialPhase::Win); ++p) {
        const auto phase = TutorialPhase(p);
        // One pass is enough because each phase hands over to a higher value. A retry at Enemies
        // (4) skips rows 0 to 3 and starts at 4. A phase that moved to a lower value would never
        // be entered, as the loop does not go back.
        if (phase == TutorialPhase::Shoot || phase != currentPhase_) continue;
        co_await EnterPhase(phase);
        // Win has no routine of its own; its panel is opened by EnterPhase. Without this return,
        // the default case of PhaseRoutine would start the boss phase again.
        if (phase == TutorialPhase::Win) co_return;
        waitingOn_ = phase;
        StartRoutine(PhaseRoutine(phase));
        // Lost leaves currentPhase_ unchanged, so after a loss the main routine stays here until
        // the scene is reloaded.
        co_await rg::WaitUntil([this] { return currentPhase_ != waitingOn_; });
    }
}

// The main routine awaits this before it starts the phase's own routine, so the waits below delay
// the phase itself. Win skips the clearing and keeps what the boss phase left behind, including
// permission to shoot.
rg::Routine Tutorial::EnterPhase(TutorialPhase phase) {
    if (phase != TutorialPhase::Win) RemoveAllTutorialThings();
    switch (phase) {
    case TutorialPhase::Aim:
        ShowFreeSpots(false);
        SetInstructions("Let's start with the basics, aim and shoot around");
        co_await rg::WaitSeconds(1);
        break;
    case TutorialPhase::TargetEliminations:
        ShowFreeSpots(false);
        SetInstructions(
            "Now that you know how to aim & shoot, eliminate those targets around you, good luck.");
        co_await rg::WaitSeconds(3);
        break;
    case TutorialPhase::Teleports:
        ShowFreeSpots(true);
        CanShoot();
        SetInstructions("Good job so far, this time you are going to learn how to move around.");
        co_await rg::WaitSeconds(3);
        break;
    case TutorialPhase::Enemies:
        CanShoot();
        SetInstructions("Beware! The enemies are trying to reach the portal, STOP them!");
        co_await rg::WaitSeconds(2);
        break;
    case TutorialPhase::Popup:
        CanShoot();
        SetInstructions("Awesome! Shoot the box to get a special power.");
        co_await rg::WaitSeconds(2);
        break;
    case TutorialPhase::Bomber:
        SetInstructions("");
        co_await rg::WaitSeconds(2);
        SetInstructions("Some enemies have special abilities, such as this one.");
        co_await rg::WaitSeconds(2);
        break;
    case TutorialPhase::EnemyTeleport:
        // This wall is brought down on entering each phase from here to the boss. A scene
        // restarted at EnemiesSecond therefore gets the same open wall as a run that came through
        // EnemyTeleport.
        if (lowerWall) lowerWall->Die();
        SetInstructions("Watch the snake go.");
        break;
    case TutorialPhase::EnemiesSecond:
        if (lowerWall) lowerWall->Die();
        CanShoot();
        break;
    case TutorialPhase::WallSpawner:
        if (lowerWall) lowerWall->Die();
        co_await rg::WaitSeconds(2);
        SetInstructions("Let them do their thing...");
        break;
    case TutorialPhase::Boss:
        if (lowerWall) lowerWall->Die();
        // The spawner wall's portal opens again; the stopped spawner releases nothing.
        if (wallSpawner) wallSpawner->Die();
        if (upperSpawner) upperSpawner->StopSpawning();
        co_await rg::WaitSeconds(2);
        SetInstructions("Oh MAN, It's a BOSS!");
        break;
    case TutorialPhase::Win:
        SetInstructions(
            "Great, you have finished the tutorial, you can go ahead and play the real game now.");
        // Leaves time to read the message before the win panel opens.
        co_await rg::WaitSeconds(4);
        WinPhase();
        break;
    default:
        break;
    }
}

// Not a coroutine itself: it returns the routine of the chosen phase for the caller to start. The
// default case is the boss, so a new phase needs its own case here as well as in EnterPhase.
rg::Routine Tutorial::PhaseRoutine(TutorialPhase phase) {
    switch (phase) {
    case TutorialPhase::Aim:
        return AimPhase(7);
    case TutorialPhase::TargetEliminations:
        return TargetPhase();
    case TutorialPhase::Teleports:
        return TeleportPhase(7);
    case TutorialPhase::Enemies:
        return EnemiesPhase();
    case TutorialPhase::Popup:
        return PopupPhase();
    case TutorialPhase::Bomber:
        return BomberPhase();
    case TutorialPhase::EnemyTeleport:
        return WindowPhase();
    case TutorialPhase::EnemiesSecond:
        return SecondEnemiesPhase();
    case TutorialPhase::WallSpawner:
        return SpawnerWallPhase();
    default:
        return BossPhase();
    }
}

// ---------------------------------------------------------------- loss, win and skip

// The panel's own handlers give way to one of the tutorial's.
void Tutorial::BindPanel(rg::SceneObject* panel, void (Tutorial::*handler)()) {
    rg::Button* button = panel ? panel->GetComponent<rg::Button>() : nullptr;
    if (!button) {
        GetRuntime().Log().Error(Object().Name() + ": the tutorial's win and loss panels must be buttons.");
        return;
    }
    // Clearing first also keeps a panel that is bound twice down to one handler, so a press acts
    // once.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, handler] { (this->*handler)(); });
}

// Only shows the loss and remembers the phase; the restart waits for the press on the panel. The
// calling phase routine must return right after this, as nothing here stops it.
void Tutorial::Lost(TutorialPhase goBackPhase) {
    SetInstructions("");
    if (LevelManager* level = Level()) level->Pause(true);
    goBackPhase_ = goBackPhase;
    GetRuntime().Log().Info(std::string("The tutorial was lost in the ") +
                            std::string(rg::EnumName(goBackPhase)) + " phase");
    SetActive(lost, true);
    PlaySound(lostSound);
    BindPanel(lost, &Tutorial::PressLost);
}

void Tutorial::PressLost() {
    // goBackPhase_ belongs to this scene's component, so the phase is copied into the session
    // flag, where the Start of the reloaded scene finds it.
    StartPhase() = goBackPhase_;
    if (LevelManager* level = Level()) {
        level->Pause(false);
        level->ChangeLevel(kTutorialScene);
    }
}

// Nothing is saved yet: the tutorial still counts as running, and the slot is updated only when
// the panel is pressed. The finished event is sent when the panel opens, not on the press.
void Tutorial::WinPhase() {
    SetActive(win, true);
    PlaySound(winSound);
    BindPanel(win, &Tutorial::PressWin);
    SendEvent("tutorial_finished");
}

void Tutorial::PressWin() {
    ClearTutorialTime();
    IsTutorialRunning() = false;
    if (LevelManager* level = Level()) level->ChangeLevel("Menu");
}

// Can be pressed during a paused step, so the pause is lifted first. The change of scene does not
// go through the level manager, so skipping still leads to the menu when there is none.
void Tutorial::SkipTutorial() {
    SendEvent("tutorial_skipped");
    if (LevelManager* level = Level()) level->Pause(false);
    IsTutorialRunning() = false;
    ClearTutorialTime();
    SceneTransitionManager::ChangeScene(GetRuntime(), "Menu");
}

// A tutorial time of 0 in the current slot marks the tutorial as done. Without a loaded slot
// nothing is written, and the callers still go on to the menu.
void Tutorial::ClearTutorialTime() {
    if (Database* database = Database::Instance())
        GameSettings(GetRuntime().GetSettings()).SetTutorialTime(database->CurrentSlotName(), 0);
    else
        GetRuntime().Log().Warning(Object().Name() +
                                   ": no save slot is loaded; the tutorial is not marked done.");
}

void Tutorial::PlaySound(const rg::AudioClip* clip) const {
    // The sounds are optional: a clip left unassigned is skipped without a log entry.
    if (!clip) return;
    if (EnemySoundController* sounds = EnemySoundController::Instance())
        sounds->PlayOneShotSound(clip, glm::vec2(0), 0, false);
}

void Tutorial::SendEvent(const char* name) {
    GetRuntime().Service<rg::Analytics>().CustomEvent(name);
}

} // namespace game
