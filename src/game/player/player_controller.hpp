#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "game/player/aim_mode.hpp"
#include "game/player/input_status.hpp"
#include "game/player/player.hpp"
#include "runtime/input.hpp"
#include "runtime/ui/pointer_handler.hpp"
#include "runtime/ui/ui_tree.hpp"

namespace rg {
class AudioClip;
class Camera;
class Canvas;
class LineRenderer;
class Template;
class Transform;
} // namespace rg

namespace game {

class PlayerTP;

// The player's character in a level: turns each frame's touches into the aim of the torso,
// the firing state of the weapon manager and jumps between teleport spots.
//
// Two aim modes (PlayerSettings::AIM_MODE): in AimShoot one finger aims at the point it
// touches and fires while it stays down; in UpDown a finger on the right half of the screen
// is a drag stick that turns the torso and a finger on the left half fires. A press that
// begins on a UI element neither aims nor fires; a tap on another teleport spot moves the
// character there. The mouse plays as finger 0 (the platform's left button).
//
// Finger numbers: the game counts fingers from 0 as phones do. The platform numbers real
// fingers from 1 and keeps 0 for the mouse, so a real finger k is the game's finger k - 1.
class PlayerController final : public Player {
public:
    // --- static settings of the whole run (never stored here) ---
    static AimMode& AIM_MODE() { return PlayerSettings::Get().AIM_MODE; }
    static float& AIM_SENSITIVITY() { return PlayerSettings::Get().AIM_SENSITIVITY; }
    static bool& INVERTCONTROLLERS() { return PlayerSettings::Get().INVERTCONTROLLERS; }
    // The controller of the level now running; null outside a level.
    static PlayerController* Instance() { return rg::CurrentInstance<PlayerController>(); }

    // --- authored ---
    PlayerTP* startPosition = nullptr;
    rg::SceneObject* powerDisplay = nullptr;
    rg::LineRenderer* laser = nullptr;
    const rg::AudioClip* teleportSound = nullptr;
    const rg::Template* point = nullptr; // the UpDown aim marker

    // --- found at creation ---
    rg::Transform* torso = nullptr;  // tagged "Player_Torso"
    rg::Transform* source = nullptr; // tagged "Source"
    rg::Canvas* canvas = nullptr;    // the UI canvas tagged "Canvas"

    // --- run time ---
    bool isLookingRight = true;
    bool currentlyAiming = false;
    bool touchedUiElement = false;
    PlayerTP* CurrentTP = nullptr;
    float countPlayerTp = 0;     // seconds since the latest touch began
    float startShootCounter = 0; // seconds the AimShoot finger is held, up to 0.01
    glm::vec2 firstFingerTouch{0, 0};
    int distanceApplying = 10; // pixels the UpDown finger must pass before it turns the torso
    int aimIndex = -1;         // the UpDown aiming finger; -1: none
    rg::SceneObject* pr = nullptr;
    std::vector<rg::Touch> touches; // this frame's, in the game's finger numbers

    // --- read by the weapons ---
    rg::Transform* PlayerTorso() const { return torso; }
    rg::Transform* Source() const { return source; }
    rg::LineRenderer* Laser() const { return laser; }
    rg::SceneObject* PowerDisplay() const { return powerDisplay; }
    bool IsLookingRight() const { return isLookingRight; }
    bool CurrentlyAiming() const { return currentlyAiming; }
    PlayerTP* GetCurrentTP() const { return CurrentTP; }
    // A tap this frame: the area weapon opens a held grenade with it.
    bool TapOnScreen() { return GetInputShotFullScreen(InputStatus::Down); }

    // --- called by the teleport spots ---
    // The source's right axis := the torso's.
    void UpdateSource();
    // Faces left when `lookLeftIf`, else right, mirroring the whole character.
    void FlipChar(bool lookLeftIf);
    // The torso's local angle about the screen axis, in degrees; its other angles stay.
    void RotateTorso(float degress);

    // --- input queries (screen points in pixels from the lower left) ---
    bool FingerTouchInput(InputStatus s, int fingerIndex) const;
    glm::vec2 GetFirstFingerPos(InputStatus s, int fingerIndex) const;
    bool GetInputShotFullScreen(InputStatus s) const;
    glm::vec2 GetInputShotPosFullScreen(InputStatus s) const;
    bool GetInputAimHalfScreen(InputStatus s);
    glm::vec2 GetInputAimPos(InputStatus s) const;
    bool GetInputAimFullScreen(InputStatus s) const;
    bool GetInputShotHalfScreen(InputStatus s) const;
    glm::vec2 GetInputShotPosHalfScreen(InputStatus s) const;

    // --- hit tests ---
    bool HitUiElement(glm::vec2 pos);
    PlayerTP* HitPlayerTp(glm::vec2 pos) const;
    // The teleport check; true when the character moved this frame.
    bool PlayerTp();

    void OnCreate() override;
    void Start() override;
    void Update() override;

private:
    void TakeTouches();
    void AimThenShoot();
    void ShotHandler();
    void SplitScreenAiming();
    void SetTorsoRight(glm::vec2 direction);
    void AlignMirroredTorso(glm::vec2 direction);
    void ReturnMarker();
    void ColourLaser();
    static bool Passes(const rg::Touch& t, InputStatus s);
    float Middle() const;
    float DeltaTime() const;

    rg::PointerEvent pointerEvent_;    // made once, reused for every UI hit test
    std::vector<rg::UiHit> uiResults_; // likewise
    rg::Camera* camera_ = nullptr;     // the main camera of this frame
    bool laserColoured_ = false;
};

} // namespace game
