#pragma once
// "Level - Tutorial" from the shipped content, opened as the menu would open it for a new save
// slot (Slot1), optionally at a later phase as after a loss. Helpers read what the screen
// shows (the instruction, the panels) and touch it with finger 1.
#include <algorithm>
#include <functional>
#include <string>

#include "game/level/level_manager.hpp"
#include "game/level/scene_transition_manager.hpp"
#include "game/persistence/database.hpp"
#include "game/persistence/game_settings.hpp"
#include "game/persistence/start_with_slot.hpp"
#include "game/tutorial/tutorial.hpp"
#include "runtime/analytics/analytics.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/text.hpp"
#include "runtime_fixture.hpp"

class TutorialSceneTest : public RuntimeTest {
protected:
    static constexpr int kFinger = 1;

    // The slot, then the tutorial at `start`; one frame so that the script has begun.
    game::Tutorial* Open(game::TutorialPhase start = game::TutorialPhase::None) {
        std::string error;
        EXPECT_TRUE(game::StartWithSlot(*runtime, "Slot1", error)) << error;
        game::Tutorial::StartPhase() = start;
        EXPECT_NE(runtime->LoadSceneNow("Level - Tutorial"), nullptr);
        Frames(1);
        return game::Tutorial::Instance();
    }
    game::Tutorial* T() { return game::Tutorial::Instance(); }
    game::LevelManager* Level() { return game::LevelManager::Instance(); }

    // Frames until `done` holds, at most `seconds` of frames; whether it came true.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    bool RunToPhase(game::TutorialPhase phase, float seconds) {
        return RunUntil([&] { return T() && T()->CurrentPhase() == phase; }, seconds);
    }

    // The instruction on the screen; empty while the panel is hidden.
    std::string Instruction() {
        rg::SceneObject* panel = T() ? T()->instructions : nullptr;
        if (!panel || !panel->ActiveInHierarchy()) return "";
        return panel->GetComponentInChildren<rg::Text>()->GetText();
    }
    static bool Shown(const rg::SceneObject* o) { return o && o->ActiveInHierarchy(); }

    glm::vec2 ScreenOf(glm::vec3 world) {
        return glm::vec2(rg::Camera::Main(*runtime)->WorldToScreenPoint(world));
    }
    glm::vec2 ScreenOf(rg::SceneObject* ui) {
        glm::vec2 corners[4];
        ui->GetComponent<rg::RectTransform>()->GetScreenCorners(corners);
        return (corners[0] + corners[2]) * 0.5f;
    }
    // A quick tap: down for one frame, up the next.
    void Tap(glm::vec2 at) {
        runtime->GetInput().FingerDown(kFinger, at);
        Frames(1);
        runtime->GetInput().FingerUp(kFinger, at);
        Frames(1);
    }
    void Press(rg::SceneObject* buttonObject) {
        ASSERT_NE(buttonObject, nullptr);
        buttonObject->GetComponent<rg::Button>()->onClick.Invoke();
    }

    long Count(const std::string& event) {
        const auto& events = runtime->Service<rg::Analytics>().Events();
        return std::count(events.begin(), events.end(), event);
    }
    int TutorialTime() { return game::GameSettings(runtime->GetSettings()).TutorialTime("Slot1"); }
    void ExpectNoErrors() {
        for (const rg::Logger::Line& line : runtime->Log().Lines())
            EXPECT_LT(line.level, rg::LogLevel::Error) << line.text;
    }
};
