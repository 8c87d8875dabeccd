#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/tutorial/tutorial_phase.hpp"
#include "runtime/component.hpp"
#include "runtime/runtime.hpp"

namespace rg {
class Animator;
class AudioClip;
class Button;
class SceneObject;
class Template;
} // namespace rg

namespace game {

class LevelManager;
class ObjectsPortal;
class PlayerTP;
class Popup;
class Spawner;
class TutorialTarget;
class Wall;
struct SingleWave;

// The scripted tutorial level: one per tutorial scene, reached through Instance(). It runs
// a fixed script of phases; each prepares the scene (hints, blocked buttons, walls), shows
// an instruction, releases one of its authored enemy groups or waits for the player, and
// moves on when its condition is met. A lost phase shows the loss panel, whose press
// reloads the scene at that phase; the win panel marks the tutorial done for the slot.
class Tutorial final : public rg::Component {
public:
    // Flags that outlive the tutorial's scenes, held by the run.
    struct Flags {
        TutorialPhase startPhase = TutorialPhase::None;
        bool isTutorialRunning = false;
    };
    // The phase at which the next tutorial scene starts: set by a loss, reset to None only
    // when a save slot is created. Survives scene changes for the whole run.
    static TutorialPhase& StartPhase() { return rg::CurrentSession<Flags>().startPhase; }
    // The tutorial is being played: set by the menu when it opens the tutorial (and by the
    // tutorial scene itself when it is opened directly), cleared on its win and skip. Read by
    // the pause menu and the weapon manager.
    static bool& IsTutorialRunning() { return rg::CurrentSession<Flags>().isTutorialRunning; }
    // The tutorial of the open scene; null elsewhere.
    static Tutorial* Instance() { return rg::CurrentInstance<Tutorial>(); }

    // --- authored ---
    rg::Animator* tutorialAnimations =
        nullptr; // "Default"; triggers "Shoot", "PointAtPopup", "PointAtAbility"
    rg::SceneObject* shootCircle = nullptr;
    rg::SceneObject* finger = nullptr;
    rg::SceneObject* instructions = nullptr; // its child rich text shows the instruction
    rg::SceneObject* blockerSwitch = nullptr;
    rg::SceneObject* blockerPopup = nullptr;
    rg::SceneObject* blockerSpecial = nullptr;
    rg::SceneObject* win = nullptr;  // a button itself
    rg::SceneObject* lost = nullptr; // a button itself
    rg::Button* skipButton = nullptr;
    std::vector<PlayerTP*> playerTeleports; // at least two
    std::vector<TutorialTarget*> tutorialTargets;
    const rg::Template* teleportIndicator = nullptr;
    Spawner* bottomRightSpawner = nullptr; // its wave's groups 0 to 6 are the script's
    Spawner* upperSpawner = nullptr;       // released by wallSpawner's fall
    const Popup* popup = nullptr;
    glm::vec2 popupSpawnPosition{0, 0};
    ObjectsPortal* enemyPortal = nullptr; // the window watched in the enemy phases
    Wall* lowerWall = nullptr;
    Wall* wallSpawner = nullptr;
    const rg::AudioClip* instructionSound = nullptr; // an instruction appears
    const rg::AudioClip* winSound = nullptr;         // the win panel opens
    const rg::AudioClip* lostSound = nullptr;        // the loss panel opens

    TutorialPhase CurrentPhase() const { return currentPhase_; }
    bool PressedThePopUIButton() const { return pressedThePopUIButton_; }
    bool PressedTheAbilityUIButton() const { return pressedTheAbilityUIButton_; }

    // The player lost; the scene will restart at `goBackPhase`.
    void Lost(TutorialPhase goBackPhase);
    void SkipTutorial();
    void PressPopupButtonOnUI() { pressedThePopUIButton_ = true; }
    void PressSpecialButtonOnUI() { pressedTheAbilityUIButton_ = true; }
    // Hides the instruction panel at once and shows `words` after `time` real seconds
    // (nothing more when `words` is empty). Earlier calls still running are not cancelled.
    void SetInstructions(const std::string& words, float time = 0.5f);
    void ChangeCurrentPhase(TutorialPhase toPhase);
    void RemoveAllTutorialThings();
    void WinPhase();
    bool AnyEnemyAlive() const;

    void OnCreate() override;
    void Start() override;
    // The hints go on moving on real time while the level is paused.
    void Update() override;

private:
    rg::Routine TutorialMain();
    rg::Routine EnterPhase(TutorialPhase phase);
    rg::Routine PhaseRoutine(TutorialPhase phase);
    rg::Routine ShowInstructions(std::string words, float time);

    // The phase routines, in the script's order.
    rg::Routine AimPhase(float seconds);
    rg::Routine TargetPhase();
    rg::Routine TeleportPhase(int times);
    rg::Routine EnemiesPhase();
    rg::Routine PopupPhase();
    rg::Routine BomberPhase();
    rg::Routine WindowPhase();
    rg::Routine SecondEnemiesPhase();
    rg::Routine SpawnerWallPhase();
    rg::Routine BossPhase();

    void ShowFreeSpots(bool show);
    void CanShoot();
    void ResetKills();
    void Group(int index);
    int GroupSize(int index) const;
    const SingleWave* GroupAt(int index) const;
    void TriggerHint(const char* trigger);
    void BindPanel(rg::SceneObject* panel, void (Tutorial::*handler)());
    void PressLost();
    void PressWin();
    void SendEvent(const char* name);
    void PlaySound(const rg::AudioClip* clip) const;
    void ClearTutorialTime();
    LevelManager* Level() const;
    void SetActive(rg::SceneObject* o, bool active) const;

    TutorialPhase currentPhase_ = TutorialPhase::None;
    TutorialPhase waitingOn_ = TutorialPhase::None; // the phase TutorialMain waits to leave
    TutorialPhase goBackPhase_ = TutorialPhase::None;
    bool pressedThePopUIButton_ = false;
    bool pressedTheAbilityUIButton_ = false;
};

} // namespace game
