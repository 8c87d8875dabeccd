#include <cmath>

#include "runtime/ui/canvas_group.hpp"
#include "runtime/ui/grid_layout.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/rect_mask.hpp"
#include "runtime/ui/scroll_rect.hpp"
#include "runtime/ui/slider.hpp"
#include "runtime/ui/text.hpp"
#include "ui_fixture.hpp"

namespace {

void ExpectNear(glm::vec2 a, glm::vec2 b, float eps = 0.01f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

glm::vec2 LowerLeft(rg::SceneObject* o) {
    glm::vec2 c[4];
    o->GetComponent<rg::RectTransform>()->GetScreenCorners(c);
    return c[0];
}

TEST_F(UiTest, CanvasScalesFromTheReferenceResolution) {
    struct Case {
        glm::ivec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},
        {{3840, 2160}, 0.5f, 2.0f},
        {{2340, 1080}, 0.5f, std::sqrt(2340.0f / 1920.0f)},                   // 19.5:9 phone
        {{1024, 768}, 0.5f, std::sqrt(1024.0f / 1920.0f * 768.0f / 1080.0f)}, // 4:3 tablet
        {{1024, 768}, 0.0f, 1024.0f / 1920.0f},
        {{1024, 768}, 1.0f, 768.0f / 1080.0f},
    };
    // A 100x50 box anchored to the upper right corner, 10 units in.
    rg::SceneObject* box = Make("Corner");
    box->GetTransform().SetParent(&canvasObject->GetTransform(), false);
    auto* r = box->AddComponent<rg::RectTransform>();
    r->SetAnchorMin({1, 1});
    r->SetAnchorMax({1, 1});
    r->SetPivot({1, 1});
    r->SetSizeDelta({100, 50});
    r->SetAnchoredPosition({-10, -10});
    for (const Case& c : cases) {
        runtime->SetScreenSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        const glm::vec2 size = canvasObject->GetComponent<rg::RectTransform>()->Size();
        ExpectNear(size, glm::vec2(c.screen) / c.scale, 0.05f);
        glm::vec2 corners[4];
        r->GetScreenCorners(corners);
        ExpectNear(corners[2], glm::vec2(c.screen) - glm::vec2(10 * c.scale), 0.05f);
        ExpectNear(corners[0], glm::vec2(c.screen) - glm::vec2(110, 60) * c.scale, 0.05f);
    }
}

TEST_F(UiTest, RectTransformAnchorsOffsetsAndOutsideMoves) {
    rg::SceneObject* panel = Box("Panel", {100, 100}, {800, 400});
    rg::SceneObject* bar = Make("Bar");
    bar->GetTransform().SetParent(&panel->GetTransform(), false);
    auto* r = bar->AddComponent<rg::RectTransform>();
    // Stretched across the panel's width, 40 high at its top, 10 units in on each side.
    r->SetAnchorMin({0, 1});
    r->SetAnchorMax({1, 1});
    r->SetPivot({0.5f, 1});
    r->SetSizeDelta({-20, 40});
    r->SetAnchoredPosition({0, -10});
    EXPECT_EQ(r->GetRect(), rg::Rect(-390, -40, 780, 40));
    ExpectNear(LowerLeft(bar), {110, 450});
    ExpectNear(r->OffsetMin(), {10, -50});
    ExpectNear(r->OffsetMax(), {-10, -10});

    // Moving the left edge keeps the right edge and the vertical offsets.
    r->SetOffsetMin({120 - 40 * 5, r->OffsetMin().y});
    ExpectNear(r->OffsetMin(), {-80, -50});
    ExpectNear(r->OffsetMax(), {-10, -10});
    ExpectNear(LowerLeft(bar), {20, 450});

    // The panel grows: the bar follows its anchors.
    panel->GetComponent<rg::RectTransform>()->SetSizeDelta({1000, 600});
    ExpectNear(LowerLeft(bar), {20, 650});
    EXPECT_FLOAT_EQ(r->Size().x, 1000 + 80 - 10);

    // Code that moves the Transform itself (a sliding card) is taken over.
    const glm::vec3 local = bar->GetTransform().LocalPosition();
    bar->GetTransform().SetLocalPosition(local + glm::vec3(30, 0, 0));
    ExpectNear(r->AnchoredPosition(), {-45 + 30, -10});
    Frames(1);
    EXPECT_FLOAT_EQ(bar->GetTransform().LocalPosition().x, local.x + 30);
}

TEST_F(UiTest, RaycastFindsTheTopMostTargetAndRespectsCanvasGroups) {
    rg::SceneObject* back = Box("Back", {0, 0}, {400, 400});
    back->AddComponent<rg::Image>();
    rg::SceneObject* front = Box("Front", {100, 100}, {200, 200});
    front->AddComponent<rg::Image>();
    rg::SceneObject* child = Box(back, "ChildOfBack", {150, 150}, {50, 50});
    child->AddComponent<rg::Image>();
    rg::SceneObject* label = Box(front, "Label", {0, 0}, {20, 20});
    label->AddComponent<rg::Text>()->raycastTarget = false;

    std::vector<rg::UiHit> hits;
    auto top = [&](glm::vec2 p) -> std::string {
        return Events().Raycast(p, hits) ? hits.front().object->Name() : "none";
    };
    // Later siblings are over earlier ones and over their children.
    EXPECT_EQ(top({160, 160}), "Front");
    EXPECT_EQ(hits.size(), 3u);
    EXPECT_EQ(top({50, 50}), "Back");
    EXPECT_EQ(top({110, 110}), "Front"); // the label is no ray-cast target
    EXPECT_EQ(top({500, 500}), "none");
    EXPECT_FALSE(Events().IsPointerOverUI({500, 500}));

    // A group that does not block ray casts lets rays through to what is beneath.
    auto* group = front->AddComponent<rg::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(top({160, 160}), "ChildOfBack");
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false); // still hit: only interaction is off
    EXPECT_EQ(top({160, 160}), "Front");

    // Inactive objects and disabled graphics are not hit.
    front->SetActive(false);
    EXPECT_EQ(top({160, 160}), "ChildOfBack");
    child->GetComponent<rg::Image>()->SetEnabled(false);
    EXPECT_EQ(top({160, 160}), "Back");

    // A mask clips the hits of what it holds.
    back->AddComponent<rg::RectMask>();
    back->GetComponent<rg::RectTransform>()->SetSizeDelta({100, 100});
    child->GetComponent<rg::Image>()->SetEnabled(true);
    EXPECT_EQ(top({160, 160}), "none");

    // A second canvas with a higher sorting order is over the first.
    rg::SceneObject* overlay = Make("Overlay");
    overlay->AddComponent<rg::RectTransform>();
    overlay->AddComponent<rg::Canvas>()->sortingOrder = 5;
    Box(overlay, "Popup", {0, 0}, {60, 60})->AddComponent<rg::Image>();
    EXPECT_EQ(top({50, 50}), "Popup");
    EXPECT_EQ(hits.back().object->Name(), "Back");
    overlay->GetComponent<rg::Canvas>()->sortingOrder = -1;
    EXPECT_EQ(top({50, 50}), "Back");
}

TEST_F(UiTest, GridPlacesChildrenInSiblingOrder) {
    rg::SceneObject* holder = Box("Grid", {100, 100}, {500, 800});
    auto* grid = holder->AddComponent<rg::GridLayout>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding = {20, 0, 15, 0};
    grid->constraintCount = 2;
    std::vector<rg::SceneObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Box(holder, "Cell" + std::to_string(i), {0, 0}, {1, 1}));
    cells[2]->SetActive(false); // inactive children take no cell
    Frames(1);
    // Upper left of the grid is (100, 900); cells go right, then down.
    const glm::vec2 expected[] = {{120, 835}, {230, 835}, {0, 0}, {120, 780}, {230, 780}};
    for (int i : {0, 1, 3, 4}) {
        ExpectNear(LowerLeft(cells[size_t(i)]), expected[i]);
        ExpectNear(cells[size_t(i)]->GetComponent<rg::RectTransform>()->Size(), {100, 50});
    }
    ExpectNear(grid->ContentSize(), {20 + 210, 15 + 105});

    // Without a column count as many columns fit as the width allows: (500 - 20 + 10) / 110 = 4.
    grid->constraintCount = 0;
    EXPECT_EQ(grid->Columns(), 4);
    cells[2]->SetActive(true);
    grid->fitHeight = true;
    Frames(1);
    ExpectNear(LowerLeft(cells[4]), {120, 100}); // the grid is now 120 high: its last row is at its bottom
    EXPECT_FLOAT_EQ(holder->GetComponent<rg::RectTransform>()->Size().y, 15 + 105);
    // The sibling order is the order of the cells.
    cells[4]->GetTransform().SetAsFirstSibling();
    Frames(1);
    ExpectNear(LowerLeft(cells[4]), {120, 100 + 120 - 15 - 50});
}

// A single layout pass, no frame: what a grid, a scroll view or a slider changes is laid
// out again below it in the same pass (rectangles, sizes and screen corners), and only there.
TEST_F(UiTest, OneLayoutPassFollowsGridsScrollViewsAndSlidersDownTheTree) {
    const auto node = [this](rg::SceneObject* o) {
        for (const rg::UiNode& n : canvas->Nodes())
            if (n.object == o) return n;
        ADD_FAILURE() << o->Name() << " has no node";
        return rg::UiNode{};
    };
    // A 300x400 view at (100, 100) over a content that fits its height to a grid of six
    // cells, each with a picture stretched over it.
    rg::SceneObject* view = Box("View", {100, 100}, {300, 400});
    rg::SceneObject* content = Box(view, "Content", {0, 0}, {0, 600});
    auto* contentRect = content->GetComponent<rg::RectTransform>();
    contentRect->SetAnchorMin({0, 1});
    contentRect->SetAnchorMax({1, 1});
    contentRect->SetPivot({0.5f, 1});
    auto* grid = content->AddComponent<rg::GridLayout>();
    grid->cellSize = {300, 100};
    grid->fitHeight = true;
    std::vector<rg::SceneObject*> pictures;
    for (int i = 0; i < 6; ++i) {
        rg::SceneObject* cell = Box(content, "Cell" + std::to_string(i), {0, 0}, {1, 1});
        pictures.push_back(Box(cell, "Picture", {0, 0}, {0, 0}));
        pictures.back()->GetComponent<rg::RectTransform>()->SetAnchorMax({1, 1});
    }
    auto* scroll = view->AddComponent<rg::ScrollRect>();
    scroll->content = contentRect;
    // A slider whose fill spans its value.
    rg::SceneObject* sliderObject = Box("Slider", {500, 100}, {200, 20});
    rg::SceneObject* fill = Box(sliderObject, "Fill", {0, 0}, {0, 0});
    auto* slider = sliderObject->AddComponent<rg::Slider>();
    slider->fillRect = fill->GetComponent<rg::RectTransform>();
    canvas->UpdateLayout();
    ExpectNear(node(content).size, {300, 600});
    ExpectNear(node(pictures[5]).corners[0], {100, 500 - 600});

    // The cells shrink: the content fits its grid again and every picture follows its cell.
    grid->cellSize = {300, 50};
    slider->value = 0.25f; // the field, as content sets it: the pass moves the fill
    canvas->UpdateLayout();
    ExpectNear(node(content).size, {300, 300});
    const auto picturesFollow = [&] {
        for (int i = 0; i < 6; ++i) {
            const rg::UiNode picture = node(pictures[size_t(i)]);
            ExpectNear(picture.size, {300, 50});
            ExpectNear(picture.corners[0], {100, 500 - 50 * float(i + 1)});
            ExpectNear(picture.corners[2], {400, 500 - 50 * float(i)});
        }
    };
    picturesFollow();
    ExpectNear(node(fill).size, {50, 20});
    ExpectNear(node(fill).corners[2], {550, 120});
    // Moved down out of the view: the scroll view puts the content back at the top.
    contentRect->anchoredPosition = {0, 120};
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(contentRect->AnchoredPosition().y, 0);
    picturesFollow();
}

} // namespace
