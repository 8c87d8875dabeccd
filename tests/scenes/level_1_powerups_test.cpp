// "Level - 1" from a new slot with the autoplay bot: it shoots the scheduled boxes open and
// uses the power-ups it collects, one at a time, only through touches; the log says so.
#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/bot.hpp"
#include "game/level/level_manager.hpp"
#include "game/persistence/start_with_slot.hpp"
#include "game/powerups/popup_manager.hpp"
#include "runtime_fixture.hpp"

TEST_F(RuntimeTest, TheBotCollectsAndUsesPowerUpsInLevelOne) {
    std::string error;
    ASSERT_TRUE(game::StartWithSlot(*runtime, "Slot1", error)) << error;
    ASSERT_NE(runtime->LoadSceneNow("Level - 1"), nullptr);
    game::LevelManager* level = game::LevelManager::Instance();
    Frames(1); // the manager takes its place before its first frame
    game::PopupManager* popups = game::PopupManager::Instance();
    ASSERT_NE(popups, nullptr);
    autoplay::Bot bot;
    size_t mostInUse = 0;
    for (int frame = 0; frame < 60 * 180 && !level->IsPaused(); ++frame) {
        bot.Step(*runtime);
        Frames(1);
        mostInUse = std::max(mostInUse, popups->activePops.size());
    }
    std::vector<std::string> lines;
    for (const rg::Logger::Line& line : runtime->Log().Lines()) {
        EXPECT_LT(line.level, rg::LogLevel::Error) << line.text;
        if (line.text.rfind("Power-up ", 0) == 0) lines.push_back(line.text);
    }
    auto count = [&](const std::string& prefix) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_GE(count("Power-up collected: "), 2);
    EXPECT_GE(count("Power-up used: "), 2);
    EXPECT_EQ(count("Power-up used: TimeSlowsDown"), 1) << "the slow-time box is the second one";
    EXPECT_EQ(mostInUse, 1u) << "one at a time";
    EXPECT_TRUE(runtime->FindWithTag("WinGameobject")) << "and the level is still won";
}
