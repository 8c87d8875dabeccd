#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/weapons/flame_thrower_controller.hpp"
#include "game/weapons/weapon.hpp"
#include "game/weapons/weapon_kinds.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"

// Records the one-off shots that abilities ask of the weapon in hand.
class ShotRecorder : public game::FlameThrowerController {
public:
    struct Shot {
        std::string kind, bulletId;
        float damage;
    };
    std::vector<Shot> shots;
    void ShootOnce(const std::string& bulletId, float damageMultiple) override {
        shots.push_back({"once", bulletId, damageMultiple});
    }
    void ShootFireBall(const std::string& bulletId, float damageMultiple) override {
        shots.push_back({"fireball", bulletId, damageMultiple});
    }
};

// A small arsenal of its own in a temporary content folder (the only content root): three
// bullet templates, a random ability's list and whatever weapon records a test writes, so
// that the tests do not follow the tuning of the shipped catalogue.
class ArsenalTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("riftguard-arsenal-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        Write("scenes/index.json", R"({"Menu": "scenes/menu.json"})");
        Write("scenes/menu.json", R"({"objects": []})");
        WriteBullet("bolt", "Bolt", 0, "[1, 1, 1]");
        WriteBullet("ice", "Ice Shard", 1, "[1, 1, 1]");
        WriteBullet("rocket", "Rocket", 5, "[2, 2, 1]");
        Write("Abilities/pick.json", R"({"type": "ModificationList", "list": [
            {"type": "Damage", "name": "Power", "values": [{"level": "I", "useTime": 4, "repeatUseTime": 9, "damage": 2}]},
            {"type": "Pierce", "values": [{"level": "I", "useTime": 3, "repeatUseTime": 7, "pierce": 4}]},
            {"type": "Heal", "values": [{"level": "I", "useTime": 2, "repeatUseTime": 5, "heal": 5, "healTime": 2}]}]})");
    }
    void TearDown() override {
        runtime.reset();
        std::filesystem::remove_all(root);
    }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    void WriteBullet(const std::string& id, const std::string& name, int effect, const std::string& scale) {
        Write("Bullets/" + id + ".json", R"({"objects": [{"name": ")" + name + R"(", "scale": )" + scale +
                                             R"(, "components": [{"type": "RifleBulletController", "ID": ")" +
                                             id + R"(", "effect": )" + std::to_string(effect) + "}]}]}");
    }
    // A weapon record file: its kind, id and name, and any further fields as JSON members.
    void WriteWeapon(const std::string& file, const std::string& kind, int id, const std::string& name,
                     const std::string& more) {
        Write("Weapons/" + file + ".json", R"({"type": ")" + kind + R"(", "id": )" + std::to_string(id) +
                                               R"(, "theName": ")" + name + R"(", )" + more + "}");
    }

    // A run over the content written so far; a second call starts a new run.
    rg::Runtime& Start() {
        runtime.reset();
        rg::RuntimeOptions o;
        // The generated art is a second root for templates that show sprites; it holds no records.
        o.contentRoots = {root, std::filesystem::path(RIFTGUARD_BINARY_DIR) / "generated"};
        o.dataFolder = root / "data";
        runtime = std::make_unique<rg::Runtime>(o);
        runtime->Log().SetEchoLevel(rg::LogLevel::Error);
        scene = runtime->CreateScene("Test");
        return *runtime;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime->Frame(1.0 / 60.0);
    }
    template <class W = game::Weapon>
    W* Record(const std::string& file) {
        std::string error;
        W* w = runtime->GetAssets().GetRecord<W>("Weapons/" + file + ".json", &error);
        EXPECT_NE(w, nullptr) << error;
        return w;
    }
    // A level's weapon manager whose weapon in hand records the shots.
    ShotRecorder* HandInLevel() {
        rg::SceneObject* o = runtime->CreateObject("WeaponManager", scene);
        auto* manager = o->AddComponent<game::WeaponManager>();
        auto* recorder = o->AddComponent<ShotRecorder>();
        manager->currentController = recorder;
        return recorder;
    }

    std::filesystem::path root;
    std::unique_ptr<rg::Runtime> runtime;
    rg::Scene* scene = nullptr;
};
