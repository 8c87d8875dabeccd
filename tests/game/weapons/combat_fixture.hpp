#pragma once
// A small battlefield for the player's side of a level, all built in code:
//   Dummy                 a target on the Enemy layer that records what hits it
//   CombatTest            camera (size 5, 16:9), a slot with gold, a level, weapon records and
//                         bullet templates of their own, the player rig with the weapon manager
//                         and one controller of each kind, and helpers to hold a finger down
#include <memory>
#include <string>
#include <vector>

#include "enemy_fixture.hpp"
#include "game/bullets/aoe_bullet_controller.hpp"
#include "game/bullets/arrow_controller.hpp"
#include "game/bullets/bullet_controller.hpp"
#include "game/bullets/healer_bullet_controller.hpp"
#include "game/bullets/rifle_bullet_controller.hpp"
#include "game/enemies/hitable.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_tp.hpp"
#include "game/weapons/aoe_controller.hpp"
#include "game/weapons/bow_controller.hpp"
#include "game/weapons/flame_thrower_controller.hpp"
#include "game/weapons/healer_controller.hpp"
#include "game/weapons/rifle_controller.hpp"
#include "game/weapons/weapon_kinds.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "runtime/physics/box_collider_2d.hpp"
#include "runtime/physics/physics_world.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/line_renderer.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/text.hpp"

// A target that records the hits it takes and the effects it loses.
class Dummy : public rg::Component, public game::IHitable {
public:
    struct Hit {
        float amount;
        game::BulletEffect effect;
        float time;
    };
    std::vector<Hit> hits;
    std::vector<game::BulletEffect> lost;
    void Damage(float amount, game::BulletEffect effect, float time) override {
        hits.push_back({amount, effect, time});
    }
    void UnApplyEffect(game::BulletEffect effect) override { lost.push_back(effect); }
    float Total() const {
        float t = 0;
        for (const Hit& h : hits)
            t += h.amount;
        return t;
    }
};

class CombatTest : public EnemyTest {
protected:
    static constexpr int kEnemyLayer = 8;
    static constexpr uint32_t kEnemyMask = 1u << kEnemyLayer;

    void SetUp() override {
        EnemyTest::SetUp();
        runtime->SetScreenSize({1280, 720});
        runtime->GetLayers().SetName(kEnemyLayer, "Enemy");
        runtime->GetLayers().SetName(9, "PlayerTP");
        auto* cam = Make("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<rg::Camera>();
        camera->orthographicSize = 5;
    }
    void TearDown() override {
        runtime.reset();
        weapons_.clear();
        EnemyTest::TearDown();
    }

    // ---------------------------------------------------------------- records and templates

    // A bullet template whose root carries a bullet of kind B; `setUp` fills in its fields.
    template <class B, class F>
    const rg::Template* Bullet(const std::string& id, F setUp) {
        rg::SceneObject* root = Prototype(id, nullptr);
        auto* b = root->AddComponent<B>();
        b->ID = id;
        setUp(*b, *root);
        return runtime->GetAssets().Add("Bullets/" + id + ".json", std::make_unique<rg::Template>(root));
    }
    template <class B>
    const rg::Template* Bullet(const std::string& id) {
        return Bullet<B>(id, [](B&, rg::SceneObject&) {});
    }
    // A weapon record of kind W owned by the test, firing `bullet` at `cost` gold a bullet.
    template <class W>
    W* Weapon(const rg::Template* bullet, float damage = 10, int cost = 1, int through = 1) {
        auto w = std::make_unique<W>();
        w->theName = "Test weapon";
        w->allowedToHit = kEnemyMask;
        game::Projectile p;
        p.projectile = bullet;
        p.stats = {game::ProjectileStats{cost, through, damage, 1.5f}};
        w->projectilesCanHave = {p};
        W* raw = w.get();
        weapons_.push_back(std::move(w));
        raw->SetToDefaultValues();
        return raw;
    }
    // The Gun with the rifle's kind of bullet.
    game::Gun* Rifle(float bulletsPerSecond = 10, int cost = 1) {
        game::Gun* gun =
            Weapon<game::Gun>(Bullet<game::RifleBulletController>("bolt" + std::to_string(++ids_)), 10, cost);
        gun->bulletsPerSecond = bulletsPerSecond;
        gun->recoil = 0;
        gun->SetToDefaultValues();
        return gun;
    }

    // ---------------------------------------------------------------- the level and the rig

    // A slot (with `gold`) whose open inventory slots hold `held`, and a level around it.
    game::Slot& LevelWith(std::vector<game::Weapon*> held, int gold = 100) {
        game::Slot& slot = UseSlot();
        slot.Gold = gold;
        slot.weaponSlots.clear();
        for (game::Weapon* w : held)
            slot.weaponSlots.emplace_back(w, true);
        slot.weaponSlots.emplace_back(nullptr, false);
        level = MakeLevel();
        return slot;
    }

    // The player at the origin (torso 1 up), with the weapon manager and the controllers of
    // every kind, the plain rifle's first; the HUD's two buttons on a screen canvas: the switch
    // button over screen pixels (1100..1200, 60..160), the special one over (1160..1260, 200..300).
    void MakePlayer() {
        auto* canvasObject = Make("Canvas");
        canvasObject->SetTag("Canvas");
        canvasObject->AddComponent<rg::RectTransform>();
        // Canvas units are the 1280 x 720 screen's pixels.
        canvasObject->AddComponent<rg::Canvas>()->referenceResolution = {1280, 720};
        switchButton = UiChild(canvasObject, "Switch", {1100, 60}, {100, 100});
        switchButton->SetTag("SwitchWeaponButton");
        switchButton->AddComponent<rg::Button>();
        UiChild(switchButton, "BulletName", {0, 0}, {100, 20})->AddComponent<rg::Text>();
        specialButton = UiChild(canvasObject, "Special", {1160, 200}, {100, 100});
        specialButton->SetTag("SpecialButton");
        specialButton->AddComponent<rg::Button>();
        fill = UiChild(specialButton, "Fill", {0, 0}, {100, 100})->GetComponent<rg::Image>();
        timer = UiChild(specialButton, "Timer", {0, 0}, {100, 100}, false)->AddComponent<rg::Text>();

        rg::SceneObject* root = Make("Player");
        root->SetActive(false);
        auto* graphics = Child(root, "PlayerGraphics", {0, 0});
        graphics->SetTag("PlayerGraphics");
        auto* legs = Child(graphics, "Legs", {0, 0});
        legs->SetTag("Player_Legs");
        legs->AddComponent<rg::SpriteRenderer>();
        auto* torsoObject = Child(graphics, "Torso", {0, 1});
        torsoObject->SetTag("Player_Torso");
        torsoObject->AddComponent<rg::SpriteRenderer>()->sprite = FrameSprite();
        torsoObject->AddComponent<game::SpriteAnimator>();
        Child(torsoObject, "Source", {0, 0})->SetTag("Source");
        laser = Child(root, "Laser", {0, 0})->AddComponent<rg::LineRenderer>();
        laser->Object().SetActive(false);
        power = Child(root, "Power", {0, 0});
        power->AddComponent<rg::RectTransform>();
        power->AddComponent<rg::Canvas>()->renderMode = rg::CanvasRenderMode::World;
        auto* powerFillObject = Child(power, "Fill", {0, 0});
        powerFillObject->AddComponent<rg::RectTransform>();
        powerFill = powerFillObject->AddComponent<rg::Image>();
        player = root->AddComponent<game::PlayerController>();
        player->laser = laser;
        player->powerDisplay = power;

        auto* weaponsObject = Child(root, "Weapons", {0, 0});
        manager = weaponsObject->AddComponent<game::WeaponManager>();
        manager->singleShot = SoundTemplate();
        manager->noAbilityButton = FrameSprite();
        rifle = weaponsObject->AddComponent<game::RifleController>();
        healer = weaponsObject->AddComponent<game::HealerController>();
        aoe = weaponsObject->AddComponent<game::AoeController>();
        bow = weaponsObject->AddComponent<game::BowController>();
        flames = weaponsObject->AddComponent<game::FlameThrowerController>();
        MoreControllers(*weaponsObject);
        root->SetActive(true);
    }
    // Controllers a suite adds after those of every kind, before the manager wakes up.
    virtual void MoreControllers(rg::SceneObject&) {}

    const rg::Template* SoundTemplate() {
        if (!sound_) {
            rg::SceneObject* root = Prototype("Shot", nullptr);
            root->AddComponent<rg::AudioSource>();
            root->AddComponent<game::SelfDeath>();
            root->AddComponent<SoundSpy>();
            sound_ = runtime->GetAssets().Add("templates/shot.json", std::make_unique<rg::Template>(root));
        }
        return sound_;
    }

    // A target of `size` at `at` on the Enemy layer.
    Dummy* MakeDummy(glm::vec2 at, glm::vec2 size = {0.5f, 0.5f}) {
        rg::SceneObject* o = Make("Dummy");
        o->SetActive(false); // the collider joins the world with its size
        o->SetLayer(kEnemyLayer);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        o->AddComponent<rg::BoxCollider2D>()->size = size;
        auto* dummy = o->AddComponent<Dummy>();
        o->SetActive(true);
        return dummy;
    }

    // ---------------------------------------------------------------- input

    // A world point as a screen point (pixels from the lower left).
    glm::vec2 Screen(glm::vec2 world) const {
        return glm::vec2(camera->WorldToScreenPoint({world.x, world.y, 0}));
    }
    rg::Input& In() { return runtime->GetInput(); }
    // Real fingers are numbered from 1 by the platform: finger 1 is the game's finger 0.
    void Press(glm::vec2 screen, int finger = 1) { In().FingerDown(finger, screen); }
    void Drag(glm::vec2 screen, int finger = 1) { In().FingerMove(finger, screen); }
    void Lift(glm::vec2 screen, int finger = 1) { In().FingerUp(finger, screen); }
    // Holds the fire finger at a world point for `frames` frames.
    void HoldFireAt(glm::vec2 world, int frames) {
        Press(Screen(world));
        Frames(frames);
    }
    int BulletsInFlight() const {
        int n = 0;
        if (manager && manager->ProjectileHolder)
            for (rg::Transform* t : manager->ProjectileHolder->GetTransform().Children())
                if (t->Object().ActiveSelf() && t->Object().GetComponent<game::BulletController>()) ++n;
        return n;
    }
    template <class B>
    std::vector<B*> Flying() const {
        std::vector<B*> out;
        runtime->FindObjectsOfType(out);
        return out;
    }

    rg::SceneObject* Child(rg::SceneObject* parent, const std::string& name, glm::vec2 at) {
        rg::SceneObject* o = Make(name);
        o->GetTransform().SetParent(&parent->GetTransform(), false);
        o->GetTransform().SetLocalPosition({at.x, at.y, 0});
        return o;
    }
    // A UI rectangle placed by its lower-left corner (anchored to the parent's lower left),
    // with an image unless told otherwise.
    rg::SceneObject* UiChild(rg::SceneObject* parent, const std::string& name, glm::vec2 lowerLeft,
                             glm::vec2 size, bool image = true) {
        rg::SceneObject* o = Make(name);
        o->GetTransform().SetParent(&parent->GetTransform(), false);
        auto* r = o->AddComponent<rg::RectTransform>();
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({0, 0});
        r->SetPivot({0, 0});
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(lowerLeft);
        if (image) o->AddComponent<rg::Image>();
        return o;
    }

    rg::Camera* camera = nullptr;
    game::LevelManager* level = nullptr;
    game::PlayerController* player = nullptr;
    game::WeaponManager* manager = nullptr;
    game::RifleController* rifle = nullptr;
    game::HealerController* healer = nullptr;
    game::AoeController* aoe = nullptr;
    game::BowController* bow = nullptr;
    game::FlameThrowerController* flames = nullptr;
    rg::LineRenderer* laser = nullptr;
    rg::SceneObject* power = nullptr;
    rg::Image* powerFill = nullptr;
    rg::SceneObject* switchButton = nullptr;
    rg::SceneObject* specialButton = nullptr;
    rg::Image* fill = nullptr;
    rg::Text* timer = nullptr;

private:
    std::vector<std::unique_ptr<game::Weapon>> weapons_;
    const rg::Template* sound_ = nullptr;
    int ids_ = 0;
};
