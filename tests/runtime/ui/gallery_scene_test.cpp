// The gallery scene played headless with scripted touches: its widgets work as the game's
// screens will use them.
#include <string>

#include "gallery_fixture.hpp"
#include "runtime/pool.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/slider.hpp"
#include "runtime/ui/text.hpp"
#include "runtime/ui/ui_events.hpp"

namespace {

// gtest builds a new fixture object for each test, so every test has its own GalleryRun and no
// clicks or scrolling carry over.
class GallerySceneTest : public ::testing::Test {
protected:
    GallerySceneTest() : run({1920, 1080}) {}
    void SetUp() override {
        // A fatal failure here keeps gtest from running the test body, which would otherwise look
        // for objects of a scene that didn't load.
        ASSERT_TRUE(run.loaded);
        run.Frames(2);
    }
    rg::SceneObject* Find(const std::string& name) {
        rg::SceneObject* o = run.runtime->FindByName(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    // The average of two opposite corners is the middle of the rectangle: (100, 100) and (300,
    // 200) give (200, 150).
    glm::vec2 Centre(const std::string& name) {
        glm::vec2 c[4];
        Find(name)->GetComponent<rg::RectTransform>()->GetScreenCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }
    std::string TextOf(const std::string& name) { return Find(name)->GetComponent<rg::Text>()->text; }
    rg::Input& In() { return run.runtime->GetInput(); }
    // Press and release get a frame each, so the UI sees the finger down before it sees it lifted.
    void Tap(glm::vec2 p) {
        In().FingerDown(0, p);
        run.Frames(1);
        In().FingerUp(0, p);
        run.Frames(1);
    }

    GalleryRun run;
};

TEST_F(GallerySceneTest, ListHoldsThirtyPooledEntries) {
    rg::SceneObject* content = Find("Content");
    ASSERT_EQ(content->GetTransform().ChildCount(), 30u);
    // Child indices start at 0, so index 3 is the entry labelled "Item 4".
    rg::SceneObject* fourth = &content->GetTransform().Child(3)->Object();
    EXPECT_NE(fourth->Origin(), nullptr) << "taken from the object pool";
    EXPECT_EQ(fourth->FindChild("Label")->GetComponent<rg::Text>()->text, "Item 4");
    EXPECT_EQ(fourth->FindChild("Price")->GetComponent<rg::Text>()->text, "2,000 <sprite=3>");
    EXPECT_EQ(TextOf("SensitivityText"), "Aiming Sensitivity: <color=#00FF00>13.0</color>");
}

TEST_F(GallerySceneTest, WidgetsAnswerTouches) {
    rg::UiEvents& events = run.runtime->Service<rg::UiEvents>();
    Tap(Centre("PressButton"));
    EXPECT_EQ(TextOf("ClickLabel"), "Clicked 1 time");
    Tap(Centre("DisabledButton"));
    EXPECT_EQ(TextOf("ClickLabel"), "Clicked 1 time");
    Tap(Centre("Box"));
    // List entries have a child called "Label" too, so this relies on the lookup by name returning
    // the one that shows the music state.
    EXPECT_EQ(TextOf("Label"), "Music: off");

    // The slider's left end sets the minimum.
    glm::vec2 corners[4];
    Find("Handle Slide Area")->GetComponent<rg::RectTransform>()->GetScreenCorners(corners);
    // Corners 0 and 1 are the ends of the left side, so this is the point halfway up it.
    Tap({corners[0].x, (corners[0].y + corners[1].y) / 2});
    EXPECT_EQ(TextOf("SensitivityText"), "Aiming Sensitivity: <color=#00FF00>0.0</color>");

    Tap(Centre("NameInput"));
    // The typed text goes to the field that the tap before it has focused.
    In().TextEvent("Ada");
    run.Frames(1);
    EXPECT_EQ(TextOf("FieldEcho"), "Hello, Ada!");
    Tap(Centre("Title"));
    EXPECT_FALSE(events.PressBeganOnUI(0)) << "the title is no ray-cast target";

    // Dragging the list scrolls it instead of clicking the entry under the finger.
    rg::RectTransform* content = Find("Content")->GetComponent<rg::RectTransform>();
    const glm::vec2 start = Centre("Scroll");
    In().FingerDown(0, start);
    run.Frames(1);
    EXPECT_TRUE(events.PressBeganOnUI(0));
    // The move gets its own frame between press and release, so it counts as a drag. 300 pixels
    // upward must shift the content by 300 units.
    In().FingerMove(0, start + glm::vec2(0, 300));
    run.Frames(1);
    In().FingerUp(0, start + glm::vec2(0, 300));
    run.Frames(1);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300);
    EXPECT_EQ(TextOf("ClickLabel"), "Clicked 1 time");
    // A tap on an entry now picks the entry that scrolled under the finger.
    Tap(start);
    EXPECT_NE(TextOf("ClickLabel").find("last entry: Item "), std::string::npos);
}

} // namespace
