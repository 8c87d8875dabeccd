#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/animation/sprite_animator.hpp"
#include "game/battlefield/action.hpp"
#include "game/battlefield/node.hpp"
#include "game/enemies/enemy_sound_controller.hpp"
#include "game/level/self_death.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/template.hpp"
#include "runtime_fixture.hpp"

// On the one-shot sound template: remembers every sound object the pool hands out.
class SoundSpy : public rg::Component {
public:
    static inline std::vector<rg::SceneObject*> spawned;
    void OnEnable() override { spawned.push_back(&Object()); }
};

// An action that records when the lever drove it, in game seconds.
class RecordingAction : public game::IAction {
public:
    std::vector<double> downs, ups;
    void OnLeverDown() override { downs.push_back(GetRuntime().GetClock().Time()); }
    void OnLeverUp() override { ups.push_back(GetRuntime().GetClock().Time()); }
};

class BattlefieldTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        SoundSpy::spawned.clear();
    }
    // A 0.5 s clip under `path`.
    const rg::AudioClip* Clip(const std::string& path) {
        rg::AudioClipInfo info;
        info.frequency = 1000;
        info.channels = 1;
        info.samples = 500;
        return runtime->GetAssets().Add(path, std::make_unique<rg::AudioClip>(info, std::string()));
    }
    // The level's sound controller with a pooled one-shot template that SoundSpy watches.
    game::EnemySoundController* MakeSounds() {
        auto* root = runtime->CreatePrototype("OneShot");
        root->AddComponent<rg::AudioSource>();
        root->AddComponent<game::SelfDeath>();
        root->AddComponent<SoundSpy>();
        const rg::Template* oneShot =
            runtime->GetAssets().Add("templates/one_shot.json", std::make_unique<rg::Template>(root));
        auto* o = Make("Sounds");
        o->AddComponent<rg::AudioSource>();
        auto* sounds = o->AddComponent<game::EnemySoundController>();
        sounds->oneShotSound = oneShot;
        return sounds;
    }
    // Names of the one-shot sounds handed out so far (each named after its clip).
    std::vector<std::string> OneShots() const {
        std::vector<std::string> names;
        for (rg::SceneObject* o : SoundSpy::spawned)
            names.push_back(o->Name());
        return names;
    }
    game::Node* MakeNode(const std::string& name, glm::vec3 position) {
        auto* node = Make(name)->AddComponent<game::Node>();
        node->GetTransform().SetPosition(position);
        return node;
    }
    // A one-frame sequence under `name`, for animators that must hold named sequences.
    game::AnimationRef Sequence(const std::string& name, int frames = 1, int fps = 10, bool loop = false) {
        auto a = std::make_shared<game::SpriteAnimation>();
        a->name = name;
        for (int i = 0; i < frames; ++i)
            a->animation.push_back(FrameSprite());
        a->fps = fps;
        a->loop = loop;
        return a;
    }
    const rg::Sprite* FrameSprite() {
        if (!frame_) frame_ = runtime->GetAssets().Add("sprites/fixture#0", std::make_unique<rg::Sprite>());
        return frame_;
    }
    void PressKey(rg::Key key) {
        runtime->GetInput().KeyEvent(key, true);
        Frames(1);
        runtime->GetInput().KeyEvent(key, false);
        Frames(1);
    }
    double Now() const { return runtime->GetClock().Time(); }

private:
    const rg::Sprite* frame_ = nullptr;
};
