// The touch-feedback flash: it fades from its colour's opacity at 0.6 a game second, stands
// still with time, and every flash is a pooled instance of its own.
#include "combat_fixture.hpp"
#include "game/player/touch_button_feedback.hpp"
#include "runtime/template.hpp"

class TouchFeedbackTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        LevelWith({Rifle()});
        MakePlayer();
        rg::SceneObject* root = Prototype("Flash", nullptr);
        root->AddComponent<rg::RectTransform>();
        root->AddComponent<rg::Image>()->color = {1, 1, 0, 0.9f};
        root->AddComponent<game::TouchButtonFeedback>();
        manager->touchFeedbackTemplate =
            runtime->GetAssets().Add("templates/flash.json", std::make_unique<rg::Template>(root));
    }
    std::vector<game::TouchButtonFeedback*> Showing() { return Flying<game::TouchButtonFeedback>(); }
};

TEST_F(TouchFeedbackTest, AFlashFadesAtItsSpeedAndGoesBackToThePool) {
    game::TouchButtonFeedback::Call(*runtime, rg::Color{0, 0.5f, 1, 0.3f});
    auto shown = Showing();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->GetTransform().Parent(), &runtime->FindWithTag("Canvas")->GetTransform());
    Frames(29);
    EXPECT_EQ(Showing().size(), 1u);
    Frames(2); // 0.3 / 0.6 = 0.5 s
    EXPECT_TRUE(Showing().empty());
}

TEST_F(TouchFeedbackTest, AFlashStaysWhileTimeStandsStillAndTwoFlashesFadeApart) {
    game::TouchButtonFeedback::Call(*runtime); // its own colour, 0.9 opaque: 1.5 s
    runtime->GetClock().SetTimeScale(0);
    Frames(200);
    ASSERT_EQ(Showing().size(), 1u);
    EXPECT_FLOAT_EQ(Showing()[0]->image->GetColor().a, 0.9f);
    EXPECT_EQ(Showing()[0]->DefaultColor(), (rg::Color{1, 1, 0, 0.9f}));
    runtime->GetClock().SetTimeScale(1);
    Frames(60);
    game::TouchButtonFeedback::Call(*runtime, rg::Color{1, 0, 0, 0.6f});
    EXPECT_EQ(Showing().size(), 2u);
    Frames(32); // the first one is gone, the second fades on
    ASSERT_EQ(Showing().size(), 1u);
    EXPECT_NEAR(Showing()[0]->image->GetColor().a, 0.6f - 32 * 0.01f, 1e-4f);
}
