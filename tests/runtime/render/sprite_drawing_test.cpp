/*
 * Checks how sprite renderers become quads in a frame: their corners, texture coordinates, tint,
 * draw order and repeated textures, and when a sprite is skipped. Most tests make a sprite with
 * MakeSprite, change its renderer, transform or material, call BuildFrame and compare pixels, with
 * 100 pixels to a unit and y growing upwards. Where a frame should hold a single sprite, OnlyQuad
 * reduces its six vertices to four corners. Changes stay on the renderer from one BuildFrame to
 * the next, so several tests undo one setting before they try another.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "render_fixture.hpp"
#include "runtime/render/sprite_renderer.hpp"

namespace {

// The screen corners of the one quad in the frame (bottom left, bottom right, top right,
// top left of the texture) and its uvs.
struct Quad {
    // The order follows the texture and not the screen: on a mirrored sprite corner[0] lies to the
    // right of corner[1].
    glm::vec2 corner[4];
    glm::vec2 uv[4];
    rg::Color color;
};

// The checks are EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
// The size test below therefore has to stop reads past the end, and returns a zeroed quad.
Quad OnlyQuad(const rg::DrawList& list) {
    EXPECT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Vertices().size(), 6u);
    Quad q{};
    const auto& v = list.Vertices();
    if (v.size() < 6) return q;
    // Vertices 3 and 4 repeat corners 0 and 2, so the fourth corner is found at index 5.
    const int order[4] = {0, 1, 2, 5}; // AddQuad writes (0 1 2) (0 2 3)
    for (int i = 0; i < 4; ++i) {
        q.corner[i] = v[size_t(order[i])].position;
        q.uv[i] = v[size_t(order[i])].uv;
    }
    q.color = v[0].color;
    return q;
}

class SpriteDrawingTest : public RenderTest {
protected:
    rg::SpriteRenderer* MakeSprite(glm::vec3 position) {
        auto* o = Make("Sprite");
        o->GetTransform().SetPosition(position);
        auto* r = o->AddComponent<rg::SpriteRenderer>();
        r->SetSprite(Square());
        return r;
    }
};

TEST_F(SpriteDrawingTest, SpriteIsProjectedFromItsWorldTransform) {
    auto* r = MakeSprite({1, 0.5f, 0});
    r->GetTransform().SetLocalScale({2, 1, 1});
    Quad q = OnlyQuad(renderer->BuildFrame());
    // 100 px a unit from the screen centre (400, 300); twice as wide: x 0..2, y 0..1 units.
    EXPECT_EQ(q.corner[0], glm::vec2(400, 300));
    EXPECT_EQ(q.corner[2], glm::vec2(600, 400));
    EXPECT_EQ(q.uv[0], glm::vec2(0, 1)) << "lower left of the picture is the bottom of the image";
    EXPECT_EQ(q.uv[2], glm::vec2(1, 0));
}

TEST_F(SpriteDrawingTest, HalfTurnAboutTheVerticalAxisMirrorsLikeFlipX) {
    auto* r = MakeSprite({1, 0, 0});
    r->GetTransform().SetPosition({1, 0, 0});
    const rg::Sprite* s = r->GetSprite();
    // GetSprite gives a const sprite, so the pivot is changed on a copy that is added under a name
    // of its own.
    auto pivoted = std::make_unique<rg::Sprite>(*s);
    pivoted->pivot = {0.25f, 0.5f}; // off-centre, so that mirroring shows
    r->SetSprite(runtime->GetAssets().Add("test/pivoted", std::move(pivoted)));

    Quad plain = OnlyQuad(renderer->BuildFrame());
    r->GetTransform().SetEulerAngles({0, 180, 0});
    Quad turned = OnlyQuad(renderer->BuildFrame());
    // The turn is undone first, because a half turn and a flip together would cancel out.
    r->GetTransform().SetEulerAngles({0, 0, 0});
    r->SetFlipX(true);
    Quad flipped = OnlyQuad(renderer->BuildFrame());

    // Unturned: x from 1 - 0.25 to 1 + 0.75 units. Turned: mirrored about x = 1.
    EXPECT_NEAR(plain.corner[0].x, 475, 1e-3);
    EXPECT_NEAR(plain.corner[1].x, 575, 1e-3);
    // The left edge at 0.75 units is mirrored about x = 1 to 1.25, pixel 525, and the right edge
    // at 1.75 goes to 0.25, pixel 425.
    EXPECT_NEAR(turned.corner[0].x, 525, 1e-3) << "the picture's left edge is now on the right";
    EXPECT_NEAR(turned.corner[1].x, 425, 1e-3);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(turned.corner[i].x, flipped.corner[i].x, 1e-3);
        EXPECT_NEAR(turned.corner[i].y, flipped.corner[i].y, 1e-3);
        // Mirroring moves the corners while each keeps its uv, and that is what turns the picture
        // round.
        EXPECT_EQ(turned.uv[i], plain.uv[i]);
    }
    r->SetFlipX(false);
    r->SetFlipY(true);
    Quad upsideDown = OnlyQuad(renderer->BuildFrame());
    EXPECT_GT(upsideDown.corner[0].y, upsideDown.corner[3].y) << "flipY puts the image's bottom on top";
}

TEST_F(SpriteDrawingTest, DrawnSizeTintAndOpacity) {
    auto* r = MakeSprite({0, 0, 0});
    // A height of 0 keeps the sprite's own height of 1 unit, hence y from 250 to 350.
    r->SetSize({2, 0}); // width 2 units, own height
    r->SetColor({1, 0.5f, 0.25f, 0.5f});
    Quad q = OnlyQuad(renderer->BuildFrame());
    EXPECT_EQ(q.corner[0], glm::vec2(300, 250));
    EXPECT_EQ(q.corner[2], glm::vec2(500, 350));
    EXPECT_EQ(q.color, rg::Color(1, 0.5f, 0.25f, 0.5f));

    r->SetColor({1, 1, 1, 0});
    EXPECT_TRUE(renderer->BuildFrame().Commands().empty()) << "fully transparent sprites are skipped";
    // The sprite is made opaque again so that only its place can be the reason for skipping it; 20
    // units to the right is pixel 2400 on a screen 800 wide.
    r->SetColor(rg::Color::White());
    r->GetTransform().SetPosition({20, 0, 0});
    EXPECT_TRUE(renderer->BuildFrame().Commands().empty()) << "off-screen sprites are skipped";
}

TEST_F(SpriteDrawingTest, SortingLayerThenOrderThenCreation) {
    std::vector<rg::SpriteRenderer*> r;
    for (int i = 0; i < 4; ++i) {
        r.push_back(MakeSprite({0, 0, 0}));
        // An image of its own for each sprite lets the draw order be read back from the commands.
        r.back()->SetSprite(Square("test/s" + std::to_string(i) + ".png"));
    }
    r[0]->SetSortingOrder(5);
    r[1]->SetSortingOrder(-5);
    r[2]->SetSortingOrder(5); // same key as r[0]: after it, as created
    r[3]->SetSortingOrder(-100);
    const auto& cmds = renderer->BuildFrame().Commands();
    std::vector<std::string> drawn;
    for (const auto& c : cmds)
        drawn.push_back(c.image);
    EXPECT_EQ(drawn, (std::vector<std::string>{"test/s3.png", "test/s1.png", "test/s0.png", "test/s2.png"}));

    // An unknown layer does not stop the frame from being built; it is reported in the log by
    // name.
    r[3]->SetSortingLayer("NoSuchLayer");
    renderer->BuildFrame();
    EXPECT_TRUE(runtime->Log().Contains("Unknown sorting layer 'NoSuchLayer'"));
}

TEST_F(SpriteDrawingTest, TextureOffsetScrollsARepeatingTexture) {
    auto* r = MakeSprite({0, 0, 0});
    r->GetMaterial()->SetTextureOffset("_MainTex", {0.25f, 0});
    const auto& list = renderer->BuildFrame();
    // One copy shifted by a quarter: cut where the texture wraps, at 3/4 of the width.
    ASSERT_EQ(list.Vertices().size(), 12u);
    const auto& v = list.Vertices();
    EXPECT_NEAR(v[0].uv.x, 0.25f, 1e-6);
    EXPECT_NEAR(v[1].uv.x, 1.0f, 1e-6);
    EXPECT_NEAR(v[1].position.x, 350 + 75, 1e-3);
    // The first piece uses u from 0.25 to 1 over 75 pixels; the second starts again at 0 and
    // covers the remaining 25.
    EXPECT_NEAR(v[6].uv.x, 0.0f, 1e-6);
    EXPECT_NEAR(v[7].uv.x, 0.25f, 1e-6);
    EXPECT_NEAR(v[7].position.x, 450, 1e-3);

    // The offset is cleared first: left at 0.25, u would run from 0.25 to 3.25 and need a fourth
    // column of copies.
    r->GetMaterial()->mainTextureOffset = {0, 0};
    r->GetMaterial()->mainTextureScale = {3, 2};
    EXPECT_EQ(renderer->BuildFrame().Vertices().size(), 6u * 6u) << "three by two copies";
}

} // namespace
