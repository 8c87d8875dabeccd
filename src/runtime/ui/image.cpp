/*
 * Turns one image into a small triangle list and adds it to the draw list. Draw sets up a mapping
 * from the unit square to both the screen and the sprite's part of its image, and one of the shape
 * functions then fills a Mesh in unit-square coordinates. Because position and uv come from the
 * same mapping, the shape functions need not know about rotation, aspect fitting or where the
 * sprite lies in its image. The Mesh lives on the stack for one Draw and is submitted last.
 */
#include "runtime/ui/image.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/ui/ui_lookup.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "runtime/render/draw_list.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/scene_object.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_tree.hpp"

namespace rg {

RG_REGISTER_TYPE(Image, "Image") {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("sliceBorder", &Image::sliceBorder);
}

namespace {

constexpr float kPi = 3.14159265358979f;

// Maps points of the unit square (s right, t up) onto the screen and onto the sprite.
struct QuadMapping {
    glm::vec2 origin, right, up; // screen: (0,0) corner and the two edge vectors
    glm::vec2 uvMin, uvMax;      // uv at s=0,t=0 and at s=1,t=1 (v goes down the image)

    // Two edge vectors suffice because the screen shape is taken as a parallelogram, so a rotated
    // or skewed rectangle works too.
    glm::vec2 Position(glm::vec2 st) const { return origin + right * st.x + up * st.y; }
    glm::vec2 Uv(glm::vec2 st) const { return uvMin + (uvMax - uvMin) * st; }
};

// At most nine quads (a sliced image) or a fan of six triangles (a radial fill).
class Mesh {
public:
    explicit Mesh(Color color) : color_(color) {}
    // A triangle given in the square's coordinates for position and for the sprite.
    void Triangle(const QuadMapping& m, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        // Position and uv use the same point, so a partial shape cuts the sprite off instead of
        // squeezing it.
        for (glm::vec2 p : {a, b, c})
            Push({m.Position(p), color_, m.Uv(p)});
    }
    void Rect(const QuadMapping& m, glm::vec2 lo, glm::vec2 hi) { RectUv(m, lo, hi, lo, hi); }
    // A rectangle whose sprite part differs from its place (slicing).
    void RectUv(const QuadMapping& m, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi) {
        // Drops empty or inverted pieces, such as the side columns of a sliced image with zero
        // borders.
        if (hi.x <= lo.x || hi.y <= lo.y) return;
        const glm::vec2 p[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
        const glm::vec2 q[4] = {uvLo, {uvLo.x, uvHi.y}, uvHi, {uvHi.x, uvLo.y}};
        // Two triangles that share the diagonal from lo to hi.
        for (int i : {0, 1, 2, 0, 2, 3})
            Push({m.Position(p[i]), color_, m.Uv(q[i])});
    }
    void Submit(UiDrawContext& ctx, const std::string& image, glm::vec4 clip) {
        if (count_ > 0) ctx.list.AddTriangles(ctx.sortKey, image, vertices_.data(), uint32_t(count_), clip);
    }

private:
    void Push(const DrawVertex& v) {
        // Vertices beyond the fixed capacity of 54 are dropped. A new shape that needs more has to
        // enlarge the array.
        if (count_ < vertices_.size()) vertices_[count_++] = v;
    }

    Color color_;
    std::array<DrawVertex, 9 * 6> vertices_;
    size_t count_ = 0;
};

// The point of the square's border in the direction `degrees` from its centre.
glm::vec2 BorderPoint(float degrees) {
    const float r = degrees * kPi / 180.0f;
    const glm::vec2 d{std::cos(r), std::sin(r)};
    // Dividing by the larger component pushes the direction out to the square's edge: 0 degrees
    // gives (1, 0.5), 45 degrees gives the corner (1, 1). For a unit direction the divisor is
    // never near zero.
    const float m = std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d / m * 0.5f;
}

// Builds a fan around the centre from a list of angles: the start, each corner the sweep passes,
// and the end. Without the corner angles a triangle would cut straight across a corner. From the
// bottom, clockwise with amount 0.5, the angles are -90, -135, -225 and -270, which fills the left
// half.
void RadialFill(Mesh& mesh, const QuadMapping& m, int origin, float amount, bool clockwise) {
    static const float kStart[4] = {-90, 0, 90, 180}; // bottom, right, top, left
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float end = start + dir * amount * 360.0f;
    std::array<float, 8> angles{};
    size_t n = 0;
    angles[n++] = start;
    // The bound keeps one slot free for the end angle. A full turn needs six entries: start, four
    // corners and end.
    for (float a = start; n + 1 < angles.size();) {
        // The next corner (at 45 + 90k degrees) in the sweep's direction.
        float corner =
            45.0f + 90.0f * (dir < 0 ? std::floor((a - 45.0f) / 90.0f) : std::ceil((a - 45.0f) / 90.0f));
        // When a already is a corner, rounding returns a itself; stepping on by 90 degrees keeps
        // the loop moving.
        if ((dir < 0 && corner >= a) || (dir > 0 && corner <= a)) corner += dir * 90.0f;
        // A corner at or past the end is left out, since the end angle closes the fan itself.
        if ((dir < 0 && corner <= end) || (dir > 0 && corner >= end)) break;
        angles[n++] = corner;
        a = corner;
    }
    angles[n++] = end;
    for (size_t i = 0; i + 1 < n; ++i)
        mesh.Triangle(m, glm::vec2(0.5f), BorderPoint(angles[i]), BorderPoint(angles[i + 1]));
}

void LinearFill(Mesh& mesh, const QuadMapping& m, FillMethod method, int origin, float amount) {
    glm::vec2 lo{0, 0}, hi{1, 1};
    const int axis = method == FillMethod::Vertical ? 1 : 0;
    // Origin 1 fills from the right or top, other values from the left or bottom. Amount 0.25 with
    // origin 1 covers 0.75 to 1 along the axis.
    if (origin == 1)
        lo[axis] = 1 - amount;
    else
        hi[axis] = amount;
    mesh.Rect(m, lo, hi);
}

void Sliced(Mesh& mesh, const QuadMapping& m, glm::vec4 border, glm::vec2 rectSize, glm::vec2 imageSize) {
    // Border widths as parts of the rectangle, shrunk together when they would overlap.
    glm::vec2 lo{rectSize.x > 0 ? border.x / rectSize.x : 0, rectSize.y > 0 ? border.y / rectSize.y : 0};
    glm::vec2 hi{rectSize.x > 0 ? border.z / rectSize.x : 0, rectSize.y > 0 ? border.w / rectSize.y : 0};
    for (int a = 0; a < 2; ++a)
        if (lo[a] + hi[a] > 1) {
            // Borders of 20 and 30 on a width of 40 give 0.5 + 0.75 = 1.25; scaled by 0.8 they
            // meet at 0.4. Each axis shrinks on its own.
            const float k = 1 / (lo[a] + hi[a]);
            lo[a] *= k;
            hi[a] *= k;
        }
    // The same borders as parts of the sprite.
    const glm::vec2 span = glm::abs(m.uvMax - m.uvMin) * imageSize;
    // These are not shrunk with the borders above, so a squeezed corner still shows its whole
    // piece of the sprite. They are relative to the sprite's part of the image, which Uv() then
    // maps.
    const glm::vec2 uvLo{span.x > 0 ? border.x / span.x : 0, span.y > 0 ? border.y / span.y : 0};
    const glm::vec2 uvHi{span.x > 0 ? border.z / span.x : 0, span.y > 0 ? border.w / span.y : 0};
    const float xs[4] = {0, lo.x, 1 - hi.x, 1}, ys[4] = {0, lo.y, 1 - hi.y, 1};
    const float us[4] = {0, uvLo.x, 1 - uvHi.x, 1}, vs[4] = {0, uvLo.y, 1 - uvHi.y, 1};
    // Walks the 3 x 3 cells from the lower left, pairing each place on the rectangle with its own
    // part of the sprite.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            mesh.RectUv(m, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
}

} // namespace

void Image::SetFillAmount(float amount) {
    // NaN needs its own test because std::clamp would pass it through.
    fillAmount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    // Goes through the width and height setters so that the pixel size holds with stretched
    // anchors as well.
    if (auto* rect = FindComponent<RectTransform>(Object())) {
        rect->SetWidth(float(sprite->rect.z));
        rect->SetHeight(float(sprite->rect.w));
    }
}

void Image::Draw(UiDrawContext& ctx, const UiNode& node) {
    const Color c = DrawnColor(node.alpha);
    if (c.a <= 0) return;
    QuadMapping m;
    // Corner 0 is the lower left, 1 the upper left and 3 the lower right; corner 2 follows from
    // these.
    m.origin = node.corners[0];
    m.right = node.corners[3] - node.corners[0];
    m.up = node.corners[1] - node.corners[0];
    m.uvMin = {0, 1};
    m.uvMax = {1, 0};
    glm::vec2 imageSize{1, 1};
    static const std::string kPlain; // no image: the colour alone
    const std::string* image = &kPlain;
    if (sprite) {
        imageSize = glm::vec2(ctx.renderer.ImageSize(sprite->image));
        // An image without a size would mean dividing by zero below, so nothing is drawn.
        if (imageSize.x <= 0 || imageSize.y <= 0) return;
        image = &sprite->image;
        const glm::vec4 r(sprite->rect);
        // The sprite's y counts down from the image's top, so its lower edge is y + height. A
        // sprite at (32, 0) sized 64 x 64 in a 128 x 128 image gives uvMin (0.25, 0.5) and uvMax
        // (0.75, 0).
        m.uvMin = {r.x / imageSize.x, (r.y + r.w) / imageSize.y};
        m.uvMax = {(r.x + r.z) / imageSize.x, r.y / imageSize.y};
        if (preserveAspect && type != ImageType::Sliced && r.z > 0 && r.w > 0) {
            const float width = glm::length(m.right), height = glm::length(m.up);
            const float rectAspect = height > 0 ? width / height : 1, spriteAspect = r.z / r.w;
            if (spriteAspect > rectAspect) {
                const float k = rectAspect / spriteAspect;
                // The origin moves by half the spare length before the edge is shortened, since
                // the shift needs the full edge. A square sprite in a 200 x 100 rectangle takes
                // the other branch: k = 0.5, and the 100 wide result starts 50 in.
                m.origin += m.up * (1 - k) * 0.5f;
                m.up *= k;
            } else {
                const float k = spriteAspect / rectAspect;
                m.origin += m.right * (1 - k) * 0.5f;
                m.right *= k;
            }
        }
    }
    Mesh mesh(c);
    // Clamped again here because fillAmount is a public field that can be set without
    // SetFillAmount.
    const float amount = std::isnan(fillAmount) ? 0 : std::clamp(fillAmount, 0.0f, 1.0f);
    if (type == ImageType::Filled) {
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Radial360)
            RadialFill(mesh, m, fillOrigin, amount, fillClockwise);
        else
            LinearFill(mesh, m, fillMethod, fillOrigin, amount);
    } else if (type == ImageType::Sliced && sprite) {
        Sliced(mesh, m, sliceBorder, node.size, imageSize);
    } else {
        // Also taken by a sliced image without a sprite, as there is nothing to slice.
        mesh.Rect(m, {0, 0}, {1, 1});
    }
    mesh.Submit(ctx, *image, node.clip);
}

} // namespace rg
