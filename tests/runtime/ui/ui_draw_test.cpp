/*
 * Collects the draw commands a canvas produces and checks their geometry, without comparing
 * pixels. Most tests run a frame, gather the commands into one shared list and measure their
 * triangles by bounding box and area. Expected positions are worked out by hand in screen pixels,
 * with y growing upward. A canvas placed in the world is drawn through a hand-made camera matrix
 * instead.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/render/draw_list.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/text/font_library.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/text.hpp"
#include "ui_fixture.hpp"

namespace {

class UiDrawTest : public UiTest {
protected:
    // The frame runs first, so that changes made by the test are taken up before the commands are
    // collected. The result is the fixture's own list, which the next Draw() overwrites, so
    // commands and vertices must be read before then.
    const rg::DrawList& Draw() {
        list.Clear();
        Frames(1);
        rg::ViewInfo view;
        view.screenSize = runtime->ScreenSize();
        canvas->CollectDraws(list, view);
        return list;
    }
    rg::FontLibrary& Fonts() { return runtime->Service<rg::FontLibrary>(); }
    // Bounds of the triangles of one command.
    void Bounds(const rg::DrawCommand& c, glm::vec2& lo, glm::vec2& hi) {
        // Inverted extremes let the first vertex set both corners. A command without vertices
        // leaves lo above hi.
        lo = glm::vec2(1e9f);
        hi = glm::vec2(-1e9f);
        for (uint32_t i = 0; i < c.count; ++i) {
            lo = glm::min(lo, list.Vertices()[c.firstVertex + i].position);
            hi = glm::max(hi, list.Vertices()[c.firstVertex + i].position);
        }
    }
    // Adds half the absolute cross product of two sides per triangle, so winding doesn't matter.
    // Overlapping triangles count twice, so together with the bounds this shows gaps and overlaps
    // that the bounds alone would miss.
    float Area(const rg::DrawCommand& c) {
        float area = 0;
        for (uint32_t i = 0; i + 2 < c.count; i += 3) {
            const glm::vec2 a = list.Vertices()[c.firstVertex + i].position;
            const glm::vec2 b = list.Vertices()[c.firstVertex + i + 1].position;
            const glm::vec2 d = list.Vertices()[c.firstVertex + i + 2].position;
            area += std::abs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2;
        }
        return area;
    }
    rg::DrawList list;
};

// One drawn line of a text: its pieces from left to right (text commands and icon quads).
struct DrawnPiece {
    float left, right, top, bottom;
    std::string text; // empty for an icon
    rg::Color color;
};

TEST_F(UiDrawTest, TextIsDrawnWhereItsMeasuredLayoutPutsIt) {
    // A 600x200 box at (100, 100); 40-unit text with an icon and a coloured word.
    auto* text = Box("Label", {100, 100}, {600, 200})->AddComponent<rg::Text>();
    text->text = "Gold 1,234<sprite=0> and <color=#6600FF>violet</color>";
    text->fontSize = 40;
    text->color = rg::Color::White();
    const int lineHeight = Fonts().LineHeight("", 40);
    ASSERT_GT(lineHeight, 0) << "the default font is missing";

    using A = rg::TextAnchor;
    for (A alignment : {A::UpperLeft, A::UpperCenter, A::UpperRight, A::MiddleCenter, A::LowerRight}) {
        text->alignment = alignment;
        std::vector<DrawnPiece> pieces;
        for (const rg::DrawCommand& c : Draw().Commands()) {
            if (c.kind == rg::DrawCommand::Text) {
                EXPECT_EQ(c.pixelSize, 40);
                const float w = float(Fonts().Measure(c.font, c.pixelSize, c.text).x);
                // A text command's origin is its upper left corner, so the bottom lies one line
                // height lower. The width comes from measuring the string again with the command's
                // own font and size.
                pieces.push_back({c.origin.x, c.origin.x + w, c.origin.y, c.origin.y - float(lineHeight),
                                  c.text, c.color});
            } else {
                glm::vec2 lo, hi;
                Bounds(c, lo, hi);
                EXPECT_EQ(c.image, "ui/icons.png");
                pieces.push_back({lo.x, hi.x, hi.y, lo.y, "", c.color});
            }
        }
        ASSERT_EQ(pieces.size(), 4u) << "text, icon, text, coloured text";
        EXPECT_EQ(pieces[0].text, "Gold 1,234");
        EXPECT_TRUE(pieces[1].text.empty());
        EXPECT_FLOAT_EQ(pieces[1].top - pieces[1].bottom, float(lineHeight)) << "icons are a line high";
        EXPECT_FLOAT_EQ(pieces[1].right - pieces[1].left, float(lineHeight))
            << "and as wide as the square icon";
        EXPECT_EQ(pieces[2].text, " and ");
        EXPECT_EQ(pieces[3].text, "violet");
        // Hex 66 is 102, and 102 / 255 = 0.4.
        EXPECT_EQ(pieces[3].color, rg::Color(0.4f, 0, 1, 1));
        // Each piece starts where the measured one before it ends.
        for (size_t i = 1; i < pieces.size(); ++i)
            EXPECT_FLOAT_EQ(pieces[i].left, pieces[i - 1].right) << i;
        const float left = pieces.front().left, right = pieces.back().right;
        const float top = pieces.front().top, bottom = pieces.front().bottom;
        // The anchors run left to right, then top to bottom: MiddleCenter is 4, giving column 1
        // and row 1, and LowerRight is 8, giving column 2 and row 2.
        const int column = int(alignment) % 3, row = int(alignment) / 3;
        const float expectedLeft[3] = {100, 100 + (600 - (right - left)) / 2, 700 - (right - left)};
        EXPECT_NEAR(left, expectedLeft[column], 1.0f) << "column " << column;
        const float expectedTop[3] = {300, 300 - (200 - (top - bottom)) / 2, 100 + (top - bottom)};
        EXPECT_NEAR(top, expectedTop[row], 1.0f) << "row " << row;
    }

    // Wrapped lines each fit the box as measured; malformed tags are drawn as they are.
    text->alignment = A::UpperLeft;
    // Neither tag has its closing bracket, so no icon or colour results and each line is a single
    // text command. That lets the loop below count commands as lines.
    text->text = "A <color=#FF0000 long sentence that has to wrap <sprite=9 over several lines of this box";
    float lastTop = 1e9f;
    int lines = 0;
    for (const rg::DrawCommand& c : Draw().Commands()) {
        ASSERT_EQ(c.kind, rg::DrawCommand::Text);
        EXPECT_LE(Fonts().Measure(c.font, c.pixelSize, c.text).x, 600);
        EXPECT_LT(c.origin.y, lastTop);
        lastTop = c.origin.y;
        ++lines;
    }
    EXPECT_GE(lines, 2);
    const rg::TextLayout& laid = text->LastLayout();
    EXPECT_NE(laid.Text(laid.Pieces(laid.lines.front()).front()).find("<color=#FF0000"), std::string::npos);
}

TEST_F(UiDrawTest, FilledImagesCoverTheirFillAmount) {
    auto* image = Box("Bar", {100, 100}, {400, 200})->AddComponent<rg::Image>();
    image->type = rg::ImageType::Filled;
    struct Case {
        rg::FillMethod method;
        int origin;
        float amount;
        glm::vec2 lo, hi; // expected bounds
    };
    using M = rg::FillMethod;
    // The box spans (100, 100) to (500, 300). Horizontal 0.3 covers 0.3 * 400 = 120 units: 100 to
    // 220 from the left (origin 0) or 380 to 500 from the right (origin 1). Radial origins 0 to 3
    // are bottom, right, top and left.
    const Case cases[] = {
        {M::Horizontal, 0, 0.3f, {100, 100}, {220, 300}},  {M::Horizontal, 1, 0.3f, {380, 100}, {500, 300}},
        {M::Vertical, 0, 0.5f, {100, 100}, {500, 200}},    {M::Vertical, 1, 0.25f, {100, 250}, {500, 300}},
        {M::Radial360, 2, 0.25f, {300, 200}, {500, 300}}, // from the top, clockwise: the upper right
        {M::Radial360, 0, 0.5f, {100, 100}, {300, 300}},  // from the bottom, clockwise: the left half
        {M::Radial360, 1, 0.125f, {300, 100}, {500, 200}}, {M::Radial360, 3, 0.875f, {100, 100}, {500, 300}},
        {M::Radial360, 2, 1.0f, {100, 100}, {500, 300}},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        const rg::DrawList& l = Draw();
        ASSERT_EQ(l.Commands().size(), 1u);
        glm::vec2 lo, hi;
        Bounds(l.Commands()[0], lo, hi);
        // The radial area follows the amount although the box isn't square. An eighth from the
        // right is the triangle of centre, right middle and lower right corner: 200 * 100 / 2 =
        // 10000, which is 0.125 * 80000. A sweep by true angle would cover 15000.
        EXPECT_NEAR(Area(l.Commands()[0]), c.amount * 400 * 200, 0.5f) << int(c.method) << " " << c.amount;
        EXPECT_NEAR(lo.x, c.lo.x, 0.01f);
        EXPECT_NEAR(lo.y, c.lo.y, 0.01f);
        EXPECT_NEAR(hi.x, c.hi.x, 0.01f);
        EXPECT_NEAR(hi.y, c.hi.y, 0.01f);
    }
    image->SetFillAmount(0);
    // Nothing to fill means no command at all, not one without area.
    EXPECT_TRUE(Draw().Commands().empty());
    image->SetFillAmount(-3);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0);
    image->SetFillAmount(7);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
}

TEST_F(UiDrawTest, SpritesKeepTheirAspectAndSlicesTheirCorners) {
    const rg::Sprite* icon = runtime->GetAssets().Get<rg::Sprite>("ui/icons#2");
    const rg::Sprite* button = runtime->GetAssets().Get<rg::Sprite>("ui/button.png");
    ASSERT_TRUE(icon && button) << "generated UI art is missing";
    auto* image = Box("Picture", {100, 100}, {400, 200})->AddComponent<rg::Image>();
    image->sprite = icon;
    image->preserveAspect = true;
    glm::vec2 lo, hi;
    Bounds(Draw().Commands()[0], lo, hi);
    // The square icon is limited by the box height of 200 and centred across the width: x starts
    // at 100 + (400 - 200) / 2 = 200.
    EXPECT_EQ(lo, glm::vec2(200, 100));
    EXPECT_EQ(hi, glm::vec2(400, 300));
    // The sheet frame's uvs: its rectangle within the sheet, v down the image.
    const glm::vec2 sheet(runtime->Service<rg::Renderer>().ImageSize(icon->image));
    const rg::DrawVertex& first = list.Vertices()[0];
    EXPECT_NEAR(first.uv.x, float(icon->rect.x) / sheet.x, 1e-5f);
    // The first vertex is the lower left one, so its v is the frame's bottom edge, y plus height
    // (rect.w). A frame at y 64 with height 64 in a sheet 256 high gives 0.5.
    EXPECT_NEAR(first.uv.y, float(icon->rect.y + icon->rect.w) / sheet.y, 1e-5f);

    image->sprite = button;
    image->preserveAspect = false;
    image->type = rg::ImageType::Sliced;
    image->sliceBorder = {16, 16, 16, 16};
    const rg::DrawCommand& c = Draw().Commands()[0];
    // Nine pieces of two triangles, with three vertices each, make 54.
    EXPECT_EQ(c.count, 9u * 6u);
    // The lower left corner piece keeps 16x16 units.
    glm::vec2 a = list.Vertices()[c.firstVertex].position, b = a;
    // The first six vertices form the lower left piece, which must reach from 100 to 100 + 16 =
    // 116 both ways.
    for (uint32_t i = 0; i < 6; ++i) {
        a = glm::min(a, list.Vertices()[c.firstVertex + i].position);
        b = glm::max(b, list.Vertices()[c.firstVertex + i].position);
    }
    EXPECT_EQ(a, glm::vec2(100, 100));
    EXPECT_EQ(b, glm::vec2(116, 116));
}

TEST_F(UiDrawTest, WorldCanvasesDrawThroughTheCameraWithTheSpritesSorting) {
    rg::SceneObject* bar = Make("HealthUI");
    bar->GetTransform().SetPosition({2, 1, 0});
    bar->GetTransform().SetLocalScale(glm::vec3(0.01f));
    auto* rect = bar->AddComponent<rg::RectTransform>();
    // Scaled by 0.01, the bar is 1 by 0.2 world units around (2, 1), so it spans x 1.5 to 2.5 and
    // y 0.9 to 1.1.
    rect->SetSizeDelta({100, 20});
    auto* world = bar->AddComponent<rg::Canvas>();
    world->renderMode = rg::CanvasRenderMode::World;
    world->sortingOrder = 7;
    rg::SceneObject* fill = Make("Fill");
    fill->GetTransform().SetParent(&bar->GetTransform(), false);
    auto* fillRect = fill->AddComponent<rg::RectTransform>();
    fillRect->SetAnchorMin({0, 0});
    fillRect->SetAnchorMax({1, 1});
    // With the anchors at the parent's corners, a size delta of zero makes the fill exactly as
    // large as the bar.
    fillRect->SetSizeDelta({0, 0});
    auto* image = fill->AddComponent<rg::Image>();
    image->type = rg::ImageType::Filled;
    image->SetFillAmount(0.5f);

    std::vector<rg::UiHit> hits;
    EXPECT_FALSE(world->Raycast({740, 460}, hits)) << "no projection before the first drawn frame";
    rg::ViewInfo view; // 100 pixels per unit, world origin at the screen's centre
    // The scale applies before the shift: world (2, 1) becomes (200, 100), then (840, 460).
    view.worldToScreen =
        glm::scale(glm::translate(glm::mat4(1), glm::vec3(640, 360, 0)), glm::vec3(100, 100, 1));
    list.Clear();
    world->CollectDraws(list, view);
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].sortKey, rg::DrawList::WorldKey(0, 7));
    glm::vec2 lo, hi;
    Bounds(list.Commands()[0], lo, hi);
    EXPECT_NEAR(lo.x, 790, 0.01f);
    // The bar starts at 640 + 150 = 790 and is 100 pixels wide, so the half fill ends at 840.
    EXPECT_NEAR(hi.x, 840, 0.01f);
    EXPECT_NEAR(lo.y, 450, 0.01f);
    EXPECT_NEAR(hi.y, 470, 0.01f);
    // The ray-cast works with the projection from the CollectDraws call above. The point lies
    // inside the filled half.
    EXPECT_TRUE(world->Raycast({800, 460}, hits));
    EXPECT_EQ(hits.front().object, fill);
}

} // namespace
