/*
 * Drives buttons, toggles, sliders, text fields and scroll views with touches, wheel steps, keys
 * and typed text, and checks the values, colours and listener calls that result. A test places its
 * widgets with Box, sends input through Down, Move, Up and Tap or straight into In(), and runs
 * Frames where a result is due only at a frame. ButtonTest and ScrollTest share a scene built in
 * SetUp, whose listeners count into a clicks field that adds up over a test. Points are screen
 * positions with y going up, so a larger y is higher.
 */
#include <string>
#include <vector>

#include "runtime/input_script.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/canvas_group.hpp"
#include "runtime/ui/grid_layout.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/input_field.hpp"
#include "runtime/ui/rect_mask.hpp"
#include "runtime/ui/scroll_rect.hpp"
#include "runtime/ui/slider.hpp"
#include "runtime/ui/text.hpp"
#include "runtime/ui/toggle.hpp"
#include "ui_fixture.hpp"

namespace {

// A button over x 100..300 and y 100..200. Its image is on the same object, so it takes the hits
// and shows the state colours that the tests read back.
class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        object = Box("Button", {100, 100}, {200, 100});
        image = object->AddComponent<rg::Image>();
        button = object->AddComponent<rg::Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    rg::SceneObject* object = nullptr;
    rg::Image* image = nullptr;
    rg::Button* button = nullptr;
    // Raised only by the listener from SetUp. It starts at 0 for each test, as gtest makes a new
    // fixture, and stands still once that listener is removed.
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyOnAReleaseInsideAfterAPressInside) {
    const glm::vec2 in{150, 150}, in2{280, 190}, out{500, 500};
    struct Case {
        const char* what;
        std::vector<glm::vec2> path; // down at the first point, moves, up at the last
        int clicks;
    };
    const Case cases[] = {
        {"tap inside", {in, in}, 1},           {"move within", {in, in2}, 1},
        {"release outside", {in, out}, 0},     {"press outside, release inside", {out, in}, 0},
        {"out and back in", {in, out, in}, 1},
    };
    for (const Case& c : cases) {
        // The button and its listener live on through all cases, so the count starts again here.
        clicks = 0;
        Down(c.path.front());
        EXPECT_EQ(clicks, 0) << c.what << ": nothing on the press";
        // Runs over the points between the first and the last. The two-point cases send no Move,
        // so there the release itself brings the new position; only "out and back in" moves, once,
        // to the outside point.
        for (size_t i = 1; i + 1 < c.path.size(); ++i)
            Move(c.path[i]);
        Up(c.path.back());
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // Ends the frame of the release, so the next case starts with a new press of the same
        // finger.
        Frames(1);
    }
}

// Goes through the reasons a tap may not count: the button's own flag, a group above it, removed
// listeners and a disabled button. The steps build on each other, so the expected counts hold only
// in this order.
TEST_F(ButtonTest, InteractableGroupsListenersAndColourStates) {
    const glm::vec2 in{150, 150};
    // Three different colours, so that each Tint check tells one state from the others.
    button->normalColor = {1, 1, 1, 1};
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->disabledColor = {1, 0, 0, 0.5f};
    Down(in);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->Tint(), button->pressedColor);
    Up(in);
    EXPECT_EQ(image->Tint(), button->normalColor);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Tap(in);
    EXPECT_EQ(clicks, 1) << "not interactable";
    EXPECT_EQ(image->Tint(), button->disabledColor);
    button->SetInteractable(true);

    auto* group = Box("Group", {0, 0}, {1920, 1080});
    // The group's lower left is the screen's, so the button keeps its place when it moves under it
    // with its local values, and the same point still hits it.
    object->GetTransform().SetParent(&group->GetTransform(), false);
    group->AddComponent<rg::CanvasGroup>()->SetInteractable(false);
    Tap(in);
    EXPECT_EQ(clicks, 1) << "a non-interactable group above";
    // The button's own flag is on again by now; the answer comes from the group alone.
    EXPECT_FALSE(button->IsInteractable());
    group->GetComponent<rg::CanvasGroup>()->SetInteractable(true);
    Tap(in);
    EXPECT_EQ(clicks, 2);
    // Only live groups above have a say.
    auto* groupRule = group->GetComponent<rg::CanvasGroup>();
    groupRule->SetInteractable(false);
    // The group still says "not interactable", but once disabled its setting no longer counts.
    groupRule->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable()) << "a disabled group";
    groupRule->SetEnabled(true);
    EXPECT_FALSE(button->IsInteractable());
    groupRule->SetInteractable(true);
    Box("Elsewhere", {0, 0}, {10, 10})->AddComponent<rg::CanvasGroup>()->SetInteractable(false);
    EXPECT_TRUE(button->IsInteractable()) << "a group on another branch";

    // Listeners can be removed, also from inside a click.
    button->onClick.RemoveAllListeners();
    Tap(in);
    EXPECT_EQ(clicks, 2);
    int first = 0, second = 0;
    button->onClick.AddListener([&] {
        ++first;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([&] { ++second; });
    });
    // The first tap runs the listener that removes itself and adds the other; the second tap runs
    // only the new one. A listener added during a click waits for the next click, otherwise second
    // would be 2.
    Tap(in);
    Tap(in);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    const int id = button->onClick.AddListener([&] { ++first; });
    // The id takes away just this listener: the tap leaves first at 1, while the one added inside
    // the click still runs and brings second to 2.
    button->onClick.RemoveListener(id);
    Tap(in);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);

    // A disabled button does nothing and shows its normal colour.
    button->SetEnabled(false);
    Tap(in);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(image->Tint(), button->normalColor);
}

// PressBeganOnUI is asked per finger. It depends on where the press began, not on where the finger
// is now, and it holds until the frame after the release.
TEST_F(ButtonTest, APressOnTheUiBelongsToTheUi) {
    Down({150, 150});
    EXPECT_TRUE(Events().PressBeganOnUI(0));
    Move({600, 600}); // still the UI's press after leaving the button
    EXPECT_TRUE(Events().PressBeganOnUI(0));
    Up({600, 600});
    EXPECT_TRUE(Events().PressBeganOnUI(0)) << "in the frame of the release too";
    Frames(1);
    EXPECT_FALSE(Events().PressBeganOnUI(0));
    // Another finger, pressed where no widget lies: the button ends at (300, 200).
    Down({600, 600}, 1);
    EXPECT_FALSE(Events().PressBeganOnUI(1));
    Up({600, 600}, 1);
}

TEST_F(UiTest, ToggleFlipsOnClickAndShowsItsGraphic) {
    rg::SceneObject* o = Box("Toggle", {0, 0}, {100, 100});
    o->AddComponent<rg::Image>();
    rg::SceneObject* check = Box(o, "Check", {10, 10}, {80, 80});
    auto* checkImage = check->AddComponent<rg::Image>();
    auto* toggle = o->AddComponent<rg::Toggle>();
    toggle->graphic = checkImage;
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](bool on) { values.push_back(on); });
    // The toggle starts off; a frame later its graphic has been switched off to match.
    Frames(1);
    EXPECT_FALSE(checkImage->Enabled());
    Tap({50, 50});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(checkImage->Enabled());
    // The check image is shown now and lies over the toggle's own image, so this tap lands on the
    // child and must still reach the toggle above it.
    Tap({50, 50});
    toggle->SetIsOn(true);
    toggle->SetIsOn(true); // no change, no call
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(checkImage->Enabled());
    // One entry for each notified change: on by tap, off by tap, on by code. The repeated SetIsOn
    // and the silent change back to off add nothing.
    EXPECT_EQ(values, (std::vector<bool>{true, false, true}));
}

// The value comes from the finger's x alone: (x - 100) / 400 of the range 0..20, held within its
// ends. So x 200 gives 5 and x 400 gives 15.
TEST_F(UiTest, SliderFollowsTheFingerWithinItsRange) {
    // A slider 400 wide at x 100..500 whose fill and handle move in a full-size area.
    rg::SceneObject* o = Box("Slider", {100, 100}, {400, 40});
    o->AddComponent<rg::Image>();
    rg::SceneObject* area = Box(o, "Area", {0, 0}, {400, 40});
    // Zero in size, as the slider sets the anchors and these give the fill its extent.
    rg::SceneObject* fill = Box(area, "Fill", {0, 0}, {0, 0});
    fill->AddComponent<rg::Image>()->raycastTarget = false;
    rg::SceneObject* handle = Box(area, "Handle", {0, 0}, {20, 0});
    auto* slider = o->AddComponent<rg::Slider>();
    slider->minValue = 0;
    slider->maxValue = 20;
    slider->fillRect = fill->GetComponent<rg::RectTransform>();
    slider->handleRect = handle->GetComponent<rg::RectTransform>();
    // Set before the listener is added, so 13 does not show up in values. It also differs from the
    // values that the touches below give.
    slider->SetValue(13);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    Down({200, 120}); // a quarter of the way
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    Move({400, 130}); // dragging needs no threshold
    EXPECT_FLOAT_EQ(slider->Value(), 15);
    Move({900, 130}); // beyond the end
    EXPECT_FLOAT_EQ(slider->Value(), 20);
    // Moved and lifted between two frames: the value is where the finger lifted.
    In().FingerMove(0, {300, 120});
    Up({300, 120});
    // The last entry is (300 - 100) / 400 * 20 = 10.
    EXPECT_EQ(values, (std::vector<float>{5, 15, 20, 10}));
    slider->SetValue(20);
    // Read with no frame in between: at the maximum the fill's upper right anchor is the area's
    // corner.
    EXPECT_EQ(slider->fillRect->AnchorMax(), glm::vec2(1, 1));
    values.clear();

    slider->wholeNumbers = true;
    // 7.4 is rounded to 7, and 7 / 20 = 0.35. The handle then sits at 0.35 of the area, and the
    // fill is 140 wide.
    slider->SetValue(7.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 7);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.35f);
    Frames(1);
    EXPECT_FLOAT_EQ(slider->handleRect->AnchorMin().x, 0.35f);
    EXPECT_FLOAT_EQ(slider->fillRect->Size().x, 0.35f * 400);

    slider->SetInteractable(false);
    // This point would give 2.5 before rounding, so a slider that still took input would leave 7.
    Down({150, 120});
    Up({150, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 7);
}

TEST_F(UiTest, TextFieldTakesTypingWhileFocused) {
    rg::SceneObject* o = Box("NameInput", {100, 100}, {400, 60});
    o->AddComponent<rg::Image>();
    auto* shown = Box(o, "Text", {0, 0}, {400, 60})->AddComponent<rg::Text>();
    auto* placeholder = Box(o, "Placeholder", {0, 0}, {400, 60})->AddComponent<rg::Text>();
    // Both texts cover the whole field. As they take no hits, the tap lands on the field's image
    // beneath them.
    shown->raycastTarget = placeholder->raycastTarget = false;
    auto* field = o->AddComponent<rg::InputField>();
    field->textComponent = shown;
    field->placeholder = placeholder;
    field->characterLimit = 6;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    Frames(1);
    EXPECT_TRUE(placeholder->Enabled());
    EXPECT_FALSE(In().TextInputActive());

    // Scripted input, as a test of a whole scene would feed it.
    rg::InputScript script;
    std::string error;
    // A raw string, so the JSON parser gets the escapes and turns them into a bell and a line
    // break.
    ASSERT_TRUE(script.Parse(nlohmann::json::parse(R"({"events": [
        {"frame": 1, "touch": "down", "id": 0, "x": 200, "y": 120},
        {"frame": 2, "touch": "up", "id": 0, "x": 200, "y": 120},
        {"frame": 4, "text": "Zoë <b>"},
        {"frame": 5, "key": "Backspace", "down": true},
        {"frame": 6, "key": "Backspace", "down": false},
        {"frame": 6, "text": "\u0007\nxyz"}
    ]})"),
                             error))
        << error;
    // Each event is fed just before the frame it names is run, so the checks below see the state
    // after that frame. The release in frame 2 gives the focus that the typing from frame 4 on
    // needs.
    for (uint64_t f = 1; f <= 7; ++f) {
        script.Feed(In(), f);
        Frames(1);
        if (f == 2) {
            EXPECT_TRUE(field->IsFocused());
            EXPECT_TRUE(In().TextInputActive());
        }
        if (f == 4) {
            // Seven characters were typed and the limit is six, so ">" is lost. Characters count,
            // not bytes: "ë" takes two bytes in UTF-8 but uses one place.
            EXPECT_EQ(field->text, "Zoë <b");
        }
        if (f == 5) {
            EXPECT_EQ(field->text, "Zoë <");
        }
    }
    EXPECT_EQ(field->text, "Zoë <x") << "control characters dropped, cut at six characters";
    EXPECT_EQ(shown->text, "Zoë <x");
    // Typed text such as "<b" has to appear as it is, not be read as markup.
    EXPECT_FALSE(shown->richText);
    EXPECT_FALSE(placeholder->Enabled());

    In().KeyEvent(rg::Key::Return, true);
    Frames(1);
    In().KeyEvent(rg::Key::Return, false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(In().TextInputActive());
    // Called once with the finished text, not for each character.
    EXPECT_EQ(ended, (std::vector<std::string>{"Zoë <x"}));

    // A tap elsewhere ends the editing too; text set by code is kept to the limit.
    Tap({200, 120});
    EXPECT_TRUE(field->IsFocused());
    Tap({1000, 1000});
    EXPECT_FALSE(field->IsFocused());
    field->SetText("");
    Frames(1);
    EXPECT_TRUE(placeholder->Enabled());
    field->SetText("abcdefghij");
    EXPECT_EQ(field->text, "abcdef");
}

// The content hangs from the viewport's top edge, so its anchored y is the distance scrolled: 0 at
// the top and 1000 - 400 = 600 at the end. Every row is a button, so a drag also begins as a press
// on one.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A 300x400 viewport at (100, 100) over a grid of 10 rows of 100 (1000 high).
        view = Box("Scroll", {100, 100}, {300, 400});
        view->AddComponent<rg::Image>();
        view->AddComponent<rg::RectMask>();
        content = Make("Content");
        content->GetTransform().SetParent(&view->GetTransform(), false);
        contentRect = content->AddComponent<rg::RectTransform>();
        contentRect->SetAnchorMin({0, 1});
        contentRect->SetAnchorMax({1, 1});
        contentRect->SetPivot({0.5f, 1});
        contentRect->SetSizeDelta({0, 1000});
        auto* grid = content->AddComponent<rg::GridLayout>();
        // Cells as wide as the viewport leave room for one column, so Row0 is at the top and Row9
        // at the bottom.
        grid->cellSize = {300, 100};
        for (int i = 0; i < 10; ++i) {
            auto* row = Box(content, "Row" + std::to_string(i), {0, 0}, {1, 1});
            row->AddComponent<rg::Image>();
            row->AddComponent<rg::Button>()->onClick.AddListener([this] { ++clicks; });
        }
        scroll = view->AddComponent<rg::ScrollRect>();
        scroll->content = contentRect;
        Frames(1);
    }
    float Top() { return contentRect->AnchoredPosition().y; }

    rg::SceneObject *view = nullptr, *content = nullptr;
    rg::RectTransform* contentRect = nullptr;
    rg::ScrollRect* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollTest, DraggingAndTheWheelStayWithinTheContent) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    // Drag up by 250: the content follows the finger.
    Down({200, 150});
    Move({200, 300});
    Move({200, 400});
    EXPECT_FLOAT_EQ(Top(), 250);
    // Far beyond the end: the content's bottom stops at the viewport's bottom.
    Move({200, 2000});
    // The finger has moved 1850 up, but the scroll stops at 600.
    EXPECT_FLOAT_EQ(Top(), 600);
    Up({200, 2000});
    EXPECT_EQ(clicks, 0) << "a drag is no click";
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);

    // The wheel: one step up moves the content 40 down; never above the top.
    In().PointerMove({200, 200});
    In().WheelEvent(1);
    Frames(1);
    EXPECT_FLOAT_EQ(Top(), 560);
    // A hundred steps would be 4000 units, far more than the 560 left.
    In().WheelEvent(100);
    Frames(1);
    EXPECT_FLOAT_EQ(Top(), 0);
    In().PointerMove({1000, 1000}); // the wheel outside the view does nothing
    In().WheelEvent(-3);
    Frames(1);
    EXPECT_FLOAT_EQ(Top(), 0);

    // 1 is the top and 0 the end, so a half is 300 of the 600 units.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(Top(), 300);
    scroll->ScrollToTop();
    EXPECT_FLOAT_EQ(Top(), 0);

    // A content that shrinks below the viewport's height goes back to the top.
    contentRect->SetAnchoredPosition({0, 500});
    contentRect->SetSizeDelta({0, 200});
    // The position was set past the range by code; the scroll view corrects it in this frame.
    Frames(1);
    EXPECT_FLOAT_EQ(Top(), 0);

    // Rows scrolled out of the viewport cannot be pressed.
    contentRect->SetSizeDelta({0, 1000});
    contentRect->SetAnchoredPosition({0, 500});
    // The content's top is now at 500 + 500 = 1000, so y 150 lies 850 below it, on Row8.
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
    std::vector<rg::UiHit> hits;
    // Row4 reaches over this point, but the viewport ends at y 500 and its mask cuts the row off
    // there.
    EXPECT_FALSE(Events().Raycast({200, 550}, hits)) << "above the mask";
}

} // namespace
