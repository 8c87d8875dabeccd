#pragma once
// A level with power-ups, built in code on the combat fixture (camera, slot, level, the player
// rig with its weapon manager):
//   Kind             a Popup record owned by the test
//   BoxTemplate      the box: renderer, animator ("Idle", a 0.5 s "Death"), PopupController
//                    with "HealthUI/Fill" and a time bar, a trigger box on the Enemy layer
//   MakeManager      the button tagged "PopButton" (image, button, "TimerText") on the canvas
//                    and the PopupManager with a schedule, the box, the empty look and the
//                    slow-time overlay (outer ring, inner ring as first child at 0.2)
//   MakeWall         a wall with the children a wall needs
//   Open             shoots a box open through its IHitable side
#include <memory>
#include <string>
#include <vector>

#include "combat_fixture.hpp"
#include "game/battlefield/wall.hpp"
#include "game/player/touch_button_feedback.hpp"
#include "game/powerups/popup.hpp"
#include "game/powerups/popup_controller.hpp"
#include "game/powerups/popup_icon_flight.hpp"
#include "game/powerups/popup_manager.hpp"
#include "game/powerups/time_slows_down_effect.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/render/animator.hpp"

class PowerUpTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        music = runtime->FindWithTag("MainCamera")->AddComponent<rg::AudioSource>();
        music->SetVolume(0.8f);
        sounds = MakeSounds();
        click = Clip("sounds/click.wav");
        loop = Clip("sounds/loop.wav");
        emptyLook = Look("sprites/button#None");
    }
    void TearDown() override {
        CombatTest::TearDown();
        kinds_.clear();
    }

    const rg::Sprite* Look(const std::string& path) {
        return runtime->GetAssets().Add(path, std::make_unique<rg::Sprite>());
    }
    game::Popup* Kind(game::PopupType type, int useTime = 3, int timeDisappear = 0, float health = 20) {
        auto pop = std::make_unique<game::Popup>();
        pop->type = type;
        pop->useTime = useTime;
        pop->timeDisappear = timeDisappear;
        pop->health = health;
        pop->icon = Look("sprites/icon#" + std::to_string(kinds_.size()));
        pop->buttonLook = Look("sprites/button#" + std::to_string(kinds_.size()));
        pop->clickButtonSound = click;
        kinds_.push_back(std::move(pop));
        return kinds_.back().get();
    }

    const rg::Template* BoxTemplate() {
        if (box_) return box_;
        rg::SceneObject* icon = Prototype("Icon", nullptr);
        icon->AddComponent<rg::SpriteRenderer>();
        icon->AddComponent<game::PopupIconFlight>()->flightTime = 0.5f;
        iconTemplate = runtime->GetAssets().Add("templates/icon.json", std::make_unique<rg::Template>(icon));

        rg::SceneObject* root = Prototype("Box", nullptr);
        root->SetLayer(kEnemyLayer);
        root->AddComponent<rg::SpriteRenderer>()->sortingOrder = 9;
        root->AddComponent<game::SpriteAnimator>()->animations = {Sequence("Idle", 2, 4, true),
                                                                  Sequence("Death", 5, 10)};
        auto* collider = root->AddComponent<rg::BoxCollider2D>();
        collider->isTrigger = true;
        collider->size = {0.6f, 0.6f};
        collider->SetEnabled(false);
        rg::SceneObject* bar = Prototype("HealthUI", root);
        Prototype("Fill", bar)->AddComponent<rg::Image>();
        rg::SceneObject* time = Prototype("TimeBar", root);
        auto* box = root->AddComponent<game::PopupController>();
        box->iconAnimation = iconTemplate;
        box->healthUI = bar;
        box->timeFill = Prototype("Fill", time)->AddComponent<rg::Image>();
        box_ = runtime->GetAssets().Add("templates/box.json", std::make_unique<rg::Template>(root));
        return box_;
    }
    const rg::Template* OverlayTemplate() {
        if (overlay_) return overlay_;
        rg::SceneObject* root = Prototype("Overlay", nullptr);
        root->AddComponent<rg::SpriteRenderer>();
        root->AddComponent<game::TimeSlowsDownEffect>();
        Prototype("Inner", root)->GetTransform().SetLocalScale({0.2f, 0.2f, 1});
        overlay_ = runtime->GetAssets().Add("templates/overlay.json", std::make_unique<rg::Template>(root));
        return overlay_;
    }

    // The level (its slot holding `held`), the player rig, the touch flash, the button over
    // screen pixels (900..1000, 60..160) and the manager with `schedule`.
    game::PopupManager* MakeManager(std::vector<game::PopupSpawn> schedule = {},
                                    std::vector<game::Weapon*> held = {}) {
        if (held.empty()) held = {Rifle()};
        LevelWith(held);
        MakePlayer();
        rg::SceneObject* flash = Prototype("Flash", nullptr);
        flash->AddComponent<rg::RectTransform>();
        flash->AddComponent<rg::Image>();
        flash->AddComponent<game::TouchButtonFeedback>();
        manager->touchFeedbackTemplate =
            runtime->GetAssets().Add("templates/flash.json", std::make_unique<rg::Template>(flash));
        button = UiChild(runtime->FindWithTag("Canvas"), "PopButton", {900, 60}, {100, 100});
        button->SetTag("PopButton");
        button->AddComponent<rg::Button>();
        timerText = UiChild(button, "TimerText", {0, 0}, {100, 100}, false)->AddComponent<rg::Text>();
        timerText->SetText("authored");
        rg::SceneObject* o = Make("PowerUps");
        o->SetActive(false);
        popups = o->AddComponent<game::PopupManager>();
        popups->popupTemplate = BoxTemplate();
        popups->popups = std::move(schedule);
        popups->noPopupButton = emptyLook;
        popups->timeSlowsDownEffect = OverlayTemplate();
        o->SetActive(true);
        Frames(1); // Start
        return popups;
    }

    // A wall of 100 health at `health`, with its heal effect and halo.
    game::Wall* MakeWall(float health) {
        rg::SceneObject* o = Make("Wall");
        o->SetActive(false);
        o->AddComponent<rg::SpriteRenderer>();
        rg::SceneObject* heal = Make("HealEffect");
        heal->GetTransform().SetParent(&o->GetTransform());
        auto* anim = heal->AddComponent<rg::Animator>();
        rg::AnimatorState idle;
        idle.name = "IdleHealingEffect";
        anim->states = {idle};
        Make("ImmortalEffect")->GetTransform().SetParent(&o->GetTransform());
        o->FindChild("ImmortalEffect")->AddComponent<rg::SpriteRenderer>();
        auto* wall = o->AddComponent<game::Wall>();
        wall->health = 100;
        o->SetActive(true);
        Frames(1);
        wall->currentHealth = health;
        return wall;
    }

    // A box of `pop` armed at `at`, as the schedule places one.
    game::PopupController* SpawnBox(const game::Popup* pop, glm::vec3 at = {2, 0, 0}) {
        rg::SceneObject* o = runtime->GetPool().Spawn(*BoxTemplate(), at);
        auto* box = o->GetComponent<game::PopupController>();
        box->SetPopup(pop);
        return box;
    }
    void Open(game::PopupController* box) { box->Damage(1000, game::BulletEffect::None, 0); }
    // A box of `pop` shot open: its power-up is on the button.
    void Collect(const game::Popup* pop) { Open(SpawnBox(pop)); }
    void Tap() { button->GetComponent<rg::Button>()->onClick.Invoke(); }
    std::vector<game::PopupController*> Boxes() { return Flying<game::PopupController>(); }
    const rg::Sprite* ButtonLook() const { return button->GetComponent<rg::Image>()->GetSprite(); }
    game::TimeSlowsDownEffect* Overlay() { return runtime->FindObjectOfType<game::TimeSlowsDownEffect>(); }
    static std::string PlayingOn(const game::SpriteAnimator* animator) {
        auto p = animator ? animator->PlayingAnimation() : nullptr;
        return p ? p->name : "";
    }

    rg::AudioSource* music = nullptr;
    game::EnemySoundController* sounds = nullptr;
    const rg::AudioClip* click = nullptr;
    const rg::AudioClip* loop = nullptr;
    const rg::Sprite* emptyLook = nullptr;
    const rg::Template* iconTemplate = nullptr;
    game::PopupManager* popups = nullptr;
    rg::SceneObject* button = nullptr;
    rg::Text* timerText = nullptr;

private:
    std::vector<std::unique_ptr<game::Popup>> kinds_;
    const rg::Template* box_ = nullptr;
    const rg::Template* overlay_ = nullptr;
};
