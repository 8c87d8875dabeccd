// The player's controller (the input queries are in player_input.cpp).
//   creation        the rig's parts, the start spot, the laser's colours
//   the frame       touches in the game's finger numbers, then a teleport or the aim mode
//   teleports       the tap check and the spot under a screen point; the UI hit test
//   AimShoot        one finger aims where it touches and fires while held
//   UpDown          a drag stick on the right half, a fire finger on the left
//   facing          the torso's angle, the source, mirroring the character
#include "game/player/player_controller.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "game/enemies/enemy_sound_controller.hpp"
#include "game/level/level_manager.hpp"
#include "game/player/player_tp.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/physics_world.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/line_renderer.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"
#include "runtime/ui/canvas.hpp"

namespace game {

RG_REGISTER_TYPE(PlayerController, "PlayerController") {
    type.Base<Player>()
        .Field("startPosition", &PlayerController::startPosition)
        .Field("powerDisplay", &PlayerController::powerDisplay)
        .Field("laser", &PlayerController::laser)
        .Field("teleportSound", &PlayerController::teleportSound)
        .Field("point", &PlayerController::point)
        .State("isLookingRight", &PlayerController::isLookingRight)
        .State("currentlyAiming", &PlayerController::currentlyAiming)
        .State("touchedUiElement", &PlayerController::touchedUiElement)
        .State("CurrentTP", &PlayerController::CurrentTP)
        .State("countPlayerTp", &PlayerController::countPlayerTp)
        .State("startShootCounter", &PlayerController::startShootCounter)
        .State("firstFingerTouch", &PlayerController::firstFingerTouch)
        .State("distanceApplying", &PlayerController::distanceApplying)
        .State("aimIndex", &PlayerController::aimIndex);
}

namespace {
constexpr float kTapSeconds = 0.3f;        // a release this soon after the latest press is a tap
constexpr float kRestOnSpotSeconds = 0.2f; // a finger on a spot fires only after this
constexpr float kFireAfterSeconds = 0.01f; // the AimShoot finger fires once held this long
constexpr float kDegrees = 57.29578f;

// The first object tagged `tag` at or below `root`, inactive ones included: at creation the
// character's own parts are not active yet.
rg::SceneObject* FindTaggedIn(rg::SceneObject& root, const std::string& tag) {
    if (root.CompareTag(tag)) return &root;
    for (rg::Transform* child : root.GetTransform().Children())
        if (rg::SceneObject* found = FindTaggedIn(child->Object(), tag)) return found;
    return nullptr;
}
} // namespace

// ---------------------------------------------------------------- creation

void PlayerController::OnCreate() {
    Player::OnCreate();
    rg::Runtime& runtime = GetRuntime();
    runtime.GetInstances().Set(this);
    touchedUiElement = false;
    auto tagged = [&](const char* tag) {
        rg::SceneObject* o = FindTaggedIn(Object(), tag);
        if (!o) o = runtime.FindWithTag(tag);
        if (!o) runtime.Log().Error(Object().Name() + ": the player needs an object tagged \"" + tag + "\".");
        return o;
    };
    rg::SceneObject* torsoObject = tagged("Player_Torso");
    torso = torsoObject ? &torsoObject->GetTransform() : nullptr;
    isLookingRight = true;
    rg::SceneObject* sourceObject = tagged("Source");
    source = sourceObject ? &sourceObject->GetTransform() : nullptr;
    rg::SceneObject* canvasObject = runtime.FindWithTag("Canvas");
    canvas = canvasObject ? canvasObject->GetComponent<rg::Canvas>() : nullptr;
    if (!canvas)
        runtime.Log().Warning(Object().Name() + ": no UI canvas tagged \"Canvas\"; no press is on the UI.");
    uiResults_.reserve(16);
    touches.reserve(8);
    startShootCounter = 0;
    if (startPosition) {
        startPosition->SetPlayer(this);
        CurrentTP = startPosition;
    }
    ColourLaser();
}

// The level controller may come to life after the player; the laser takes its colours then.
void PlayerController::Start() {
    ColourLaser();
}

void PlayerController::ColourLaser() {
    if (laserColoured_ || !laser) return;
    if (LevelManager* level = LevelManager::Instance()) {
        laser->SetColorGradient(level->LaserColor());
        laserColoured_ = true;
    }
}

// ---------------------------------------------------------------- the frame

void PlayerController::Update() {
    LevelManager* level = LevelManager::Instance();
    if (level && level->IsPaused()) return;
    camera_ = rg::Camera::Main(GetRuntime());
    TakeTouches();
    if (PlayerTp()) {
        aimIndex = -1;
        return;
    }
    if (AIM_MODE() == AimMode::UpDown)
        SplitScreenAiming();
    else
        AimThenShoot();
}

void PlayerController::TakeTouches() {
    touches.clear();
    for (const rg::Touch& t : GetRuntime().GetInput().Touches()) {
        rg::Touch game = t;
        if (game.fingerId > 0) game.fingerId -= 1;
        touches.push_back(game);
    }
}

float PlayerController::DeltaTime() const {
    return GetRuntime().GetClock().DeltaTime();
}

// ---------------------------------------------------------------- teleports

bool PlayerController::PlayerTp() {
    const rg::Input& input = GetRuntime().GetInput();
    glm::vec2 tap{0, 0};
    if (touches.empty()) {
        if (input.GetMouseButtonDown(0)) countPlayerTp = 0;
        if (input.GetMouseButtonUp(0)) tap = input.PointerPosition();
    } else {
        for (const rg::Touch& t : touches) {
            if (t.phase == rg::TouchPhase::Began) countPlayerTp = 0;
            if (t.phase == rg::TouchPhase::Ended) tap = t.position;
        }
    }
    countPlayerTp += DeltaTime();
    if (tap == glm::vec2(0, 0) || countPlayerTp > kTapSeconds) return false;
    PlayerTP* spot = HitPlayerTp(tap);
    if (!spot || spot == CurrentTP) return false;
    spot->SetPlayer(this);
    if (EnemySoundController* sounds = EnemySoundController::Instance())
        sounds->PlayOneShotSound(teleportSound, glm::vec2(GetTransform().Position()), 0, false);
    CurrentTP = spot;
    ReturnMarker();
    currentlyAiming = false;
    return true;
}

PlayerTP* PlayerController::HitPlayerTp(glm::vec2 pos) const {
    rg::Camera* camera = camera_ ? camera_ : rg::Camera::Main(GetRuntime());
    const int layer = GetRuntime().GetLayers().NameToLayer("PlayerTP");
    if (!camera || layer < 0) return nullptr;
    // The ray from the camera meets the plane of the 2D colliders (z = 0) within 30 units.
    constexpr float kReach = 30;
    if (std::abs(camera->GetTransform().Position().z) > kReach) return nullptr;
    const glm::vec2 world(camera->ScreenToWorldPoint({pos.x, pos.y, 0}));
    rg::Collider* hit = GetRuntime().Service<rg::PhysicsWorld>().OverlapPoint(world, 1u << uint32_t(layer));
    return hit ? hit->Object().GetComponentInParent<PlayerTP>() : nullptr;
}

bool PlayerController::HitUiElement(glm::vec2 pos) {
    pointerEvent_.position = pos;
    if (!canvas || !canvas->Raycast(pointerEvent_.position, uiResults_)) return false;
    uiResults_.clear(); // the list is emptied after a hit; its memory stays
    return true;
}

void PlayerController::ReturnMarker() {
    if (!pr) return;
    GetRuntime().GetPool().Despawn(pr);
    pr = nullptr;
}

// ---------------------------------------------------------------- AimShoot

void PlayerController::AimThenShoot() {
    WeaponManager* weapons = WeaponManager::Instance();
    if (FingerTouchInput(InputStatus::Down, 0)) {
        currentlyAiming = true;
        startShootCounter = 0;
        if (PlayerTp()) return;
        if (HitUiElement(GetFirstFingerPos(InputStatus::Down, 0))) {
            touchedUiElement = true;
            return;
        }
        touchedUiElement = false;
    } else if (FingerTouchInput(InputStatus::Holding, 0) && !touchedUiElement && currentlyAiming) {
        const glm::vec2 p = GetFirstFingerPos(InputStatus::Holding, 0);
        const glm::vec2 w = camera_ ? glm::vec2(camera_->ScreenToWorldPoint({p.x, p.y, 0})) : p;
        const glm::vec2 d = w - glm::vec2(torso ? torso->Position() : GetTransform().Position());
        SetTorsoRight(d);
        UpdateSource();
        FlipChar(w.x < GetTransform().Position().x);
        AlignMirroredTorso(d);
        if (startShootCounter < kFireAfterSeconds) startShootCounter += DeltaTime();
        if (startShootCounter > kFireAfterSeconds) ShotHandler();
    }
    if (FingerTouchInput(InputStatus::Up, 0)) {
        currentlyAiming = false;
        if (weapons) weapons->CurrentlyShoting = false;
    }
}

// A finger that rests on a teleport spot (the current one too) does not fire in its first
// 0.2 s: it may be a tap.
void PlayerController::ShotHandler() {
    if (HitPlayerTp(GetInputShotPosFullScreen(InputStatus::Holding)) && countPlayerTp <= kRestOnSpotSeconds)
        return;
    if (HitUiElement(GetFirstFingerPos(InputStatus::Down, 0))) return;
    if (WeaponManager* weapons = WeaponManager::Instance())
        weapons->CurrentlyShoting = GetInputShotFullScreen(InputStatus::Holding);
}

// ---------------------------------------------------------------- UpDown

void PlayerController::SplitScreenAiming() {
    WeaponManager* weapons = WeaponManager::Instance();
    if (GetInputAimHalfScreen(InputStatus::Down)) {
        currentlyAiming = true;
        const glm::vec2 p = GetInputAimPos(InputStatus::Down);
        if (HitUiElement(p)) {
            touchedUiElement = true;
            return;
        }
        touchedUiElement = false;
        firstFingerTouch = p;
        // A second aiming press while a marker is out takes the old marker back first.
        ReturnMarker();
        if (point) {
            const glm::vec3 at = camera_ ? camera_->ScreenToWorldPoint({p.x, p.y, 0}) : glm::vec3(p, 0);
            pr = GetRuntime().GetPool().Spawn(*point, {at.x, at.y, 0});
        }
        distanceApplying = 10;
    } else if (GetInputAimFullScreen(InputStatus::Holding) && !touchedUiElement && currentlyAiming) {
        const glm::vec2 p = GetInputAimPos(InputStatus::Holding);
        const glm::vec2 d = p - firstFingerTouch;
        if (glm::length(d) > float(distanceApplying)) {
            distanceApplying = 0;
            SetTorsoRight(glm::normalize(d));
            UpdateSource();
            FlipChar(p.x < firstFingerTouch.x);
            AlignMirroredTorso(d);
        }
    }
    if (!GetInputShotHalfScreen(InputStatus::Holding)) {
        if (weapons) weapons->CurrentlyShoting = false;
    } else if (!(HitPlayerTp(GetInputShotPosHalfScreen(InputStatus::Holding)) &&
                 countPlayerTp <= kRestOnSpotSeconds)) {
        if (!HitUiElement(GetFirstFingerPos(InputStatus::Down, 0)) && weapons)
            weapons->CurrentlyShoting = true;
    }
    if (GetInputAimFullScreen(InputStatus::Up)) {
        ReturnMarker();
        aimIndex = -1;
        currentlyAiming = false;
    }
}

// ---------------------------------------------------------------- facing

void PlayerController::SetTorsoRight(glm::vec2 d) {
    if (!torso) return;
    torso->SetRotation(glm::angleAxis(std::atan2(d.y, d.x), glm::vec3(0, 0, 1)));
}

// The torso's right axis as it is drawn: through its whole world matrix, the character's
// mirroring included.
void PlayerController::UpdateSource() {
    if (!torso || !source) return;
    const glm::vec3 r = glm::vec3(torso->LocalToWorld() * glm::vec4(1, 0, 0, 0));
    source->SetRotation(glm::angleAxis(std::atan2(r.y, r.x), glm::vec3(0, 0, 1)));
}

// Turning the torso by its world rotation and then flipping the character leaves a torso
// that aims left drawn upside down about the horizontal (it points to (x, -y) while the
// bullets fly to (x, y)). Mirrored, it takes the angle the teleport spots give it, with the
// aim's x negated; and the source follows the torso as drawn after the flip, so that the
// frame in which the character turns round fires the right way too.
void PlayerController::AlignMirroredTorso(glm::vec2 d) {
    if (!isLookingRight) RotateTorso(std::atan2(d.y, -d.x) * kDegrees);
    UpdateSource();
}

void PlayerController::FlipChar(bool lookLeftIf) {
    if (!lookLeftIf) {
        isLookingRight = true;
        GetTransform().SetLocalScale({1, 1, 1});
        return;
    }
    isLookingRight = false;
    GetTransform().SetLocalScale({-1, 1, 1});
    if (torso) {
        const glm::vec3 e = torso->LocalEulerAngles();
        torso->SetLocalEulerAngles({e.x, e.y, e.z - 180});
    }
    if (source) {
        const glm::vec3 e = source->LocalEulerAngles();
        source->SetLocalEulerAngles({e.x + 180, e.y, e.z - 180});
    }
}

void PlayerController::RotateTorso(float degress) {
    if (!torso) return;
    const glm::vec3 e = torso->LocalEulerAngles();
    torso->SetLocalEulerAngles({e.x, e.y, degress});
}

} // namespace game
