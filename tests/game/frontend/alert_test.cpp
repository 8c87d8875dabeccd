/*
 * Drives an alert manager over a hand-built canvas, holder and card template, and checks how cards
 * slide in, stay, slide out and give way to newer ones. The fixture leaves the manager on an
 * inactive object, so a test has to call Start before it raises an alert, and Start settles
 * whether the holder carries its tag by then. New cards appear at the front of activeAlerts, and
 * the tests follow the local x of a card's content while real frames pass.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/frontend/alert.hpp"
#include "game/frontend/alert_manager.hpp"
#include "runtime/template.hpp"
#include "runtime/transform.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/grid_layout.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/text.hpp"
#include "runtime_fixture.hpp"

// A canvas with an alert column and a card template whose content starts 800 to the left of
// its resting place.
class AlertTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto* canvas = Make("Canvas");
        canvas->SetTag("Canvas");
        canvas->AddComponent<rg::Canvas>();
        canvas->AddComponent<rg::RectTransform>()->SetSizeDelta({1280, 720});

        auto* card = runtime->CreatePrototype("Card");
        card->AddComponent<rg::RectTransform>();
        card->AddComponent<game::Alert>();
        auto* contain = runtime->CreatePrototype("Contain");
        contain->GetTransform().SetParent(&card->GetTransform());
        contain->GetTransform().SetLocalPosition({-800, 0, 0});
        auto* text = runtime->CreatePrototype("Text");
        text->AddComponent<rg::Text>();
        text->GetTransform().SetParent(&contain->GetTransform());
        auto* cancel = runtime->CreatePrototype("Cancel");
        cancel->AddComponent<rg::Button>();
        cancel->GetTransform().SetParent(&contain->GetTransform());
        cardTemplate =
            runtime->GetAssets().Add("templates/test_alert.json", std::make_unique<rg::Template>(card));

        holder = Make("Holder");
        holder->GetTransform().SetParent(&canvas->GetTransform());
        holder->AddComponent<rg::RectTransform>();
        holder->AddComponent<rg::GridLayout>()->SetCellSize({500, 120});
        managerObject = Make("Alerts");
        // Kept inactive while it is put together, so that the template is set and the holder
        // tagged, or left untagged, before the manager starts.
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<game::AlertManager>();
        manager->alertTemplate = cardTemplate;
    }
    void Start(bool withHolder = true) {
        if (withHolder) holder->SetTag("AlertHolder");
        managerObject->SetActive(true);
    }
    static float ContainX(game::Alert* a) { return a->contain->LocalPosition().x; }
    // Real time passes while game time may stand still.
    void RealFrames(int n) {
        for (int i = 0; i < n; ++i)
            runtime->Frame(1.0 / 60.0);
    }

    const rg::Template* cardTemplate = nullptr;
    rg::SceneObject* holder = nullptr;
    rg::SceneObject* managerObject = nullptr;
    game::AlertManager* manager = nullptr;
};

TEST_F(AlertTest, ACardSlidesInStaysItsRealSecondsEvenWhilePausedAndSlidesOut) {
    Start();
    // Half the canvas less half a card centres the column.
    const float canvasWidth = runtime->FindWithTag("Canvas")->GetComponent<rg::RectTransform>()->Size().x;
    // The 250 is half the holder's cell width of 500. For a canvas 1280 wide the padding is 640 -
    // 250 = 390, the difference 260 - 390 = -130, and the content's way out 800 + 130 = 930.
    const int padding = int(std::lround(canvasWidth / 2 - 250));
    EXPECT_EQ(manager->grid->padding.left, padding);
    EXPECT_EQ(manager->LeftPaddingDifference(), 260 - padding);
    const float out = 800 - float(260 - padding);
    runtime->GetClock().SetTimeScale(0);
    manager->Alert("Not enough <sprite=0>");
    ASSERT_EQ(manager->activeAlerts.size(), 1u);
    game::Alert* card = manager->activeAlerts.front();
    EXPECT_EQ(card->text->GetText(), "Not enough <sprite=0>");
    EXPECT_FLOAT_EQ(card->xOutPos, out);
    // It starts at -xOutPos; the slide's first step ran at once, a hundredth of the way in.
    EXPECT_NEAR(ContainX(card), -out + (out + 0.3f) * 0.01f, 1e-3);

    RealFrames(30);
    EXPECT_GT(ContainX(card), -out);
    EXPECT_LT(ContainX(card), 0);
    RealFrames(3000); // long enough to arrive, stay 10 s and leave
    EXPECT_TRUE(manager->activeAlerts.empty());
    // The finished card is switched off rather than destroyed, which is why the pointer can still
    // be read here.
    EXPECT_FALSE(card->Object().ActiveSelf());
}

TEST_F(AlertTest, AFourthAlertRemovesTheOldestAtOnceAndGoesOnTop) {
    Start();
    for (const char* t : {"one", "two", "three"})
        manager->Alert(t);
    // Newer cards go in front, so the back one is "one". No frame runs in this test, so the limit
    // of three has to be kept inside the call to Alert itself.
    game::Alert* oldest = manager->activeAlerts.back();
    manager->Alert("four");
    ASSERT_EQ(manager->activeAlerts.size(), 3u);
    EXPECT_EQ(manager->activeAlerts.front()->text->GetText(), "four");
    EXPECT_EQ(manager->activeAlerts.back()->text->GetText(), "two");
    EXPECT_EQ(holder->GetTransform().Child(0)->Object().GetComponent<game::Alert>(),
              manager->activeAlerts.front());
    // The oldest went without sliding out, and its card is reused by the pool.
    EXPECT_EQ(oldest->text->GetText(), "four");
}

TEST_F(AlertTest, CancelWhileSlidingInSendsTheCardOut) {
    Start();
    manager->Alert("hello");
    game::Alert* card = manager->activeAlerts.front();
    RealFrames(5);
    float x = ContainX(card);
    card->contain->Object().FindChild("Cancel")->GetComponent<rg::Button>()->onClick.Invoke();
    EXPECT_TRUE(card->movingOut);
    RealFrames(2);
    // The way out raises x just as the way in does, so a cancelled card carries on to the right
    // instead of turning back.
    EXPECT_GT(ContainX(card), x);
    RealFrames(2000);
    EXPECT_TRUE(manager->activeAlerts.empty());
}

TEST_F(AlertTest, ASceneWithoutAHolderIgnoresAlerts) {
    // The holder object exists but has no tag, so the manager cannot find it; the child count
    // below shows that no card was attached to it anyway.
    Start(false);
    manager->Alert("nobody sees this");
    EXPECT_TRUE(manager->activeAlerts.empty());
    EXPECT_EQ(holder->GetTransform().ChildCount(), 0u);
}
