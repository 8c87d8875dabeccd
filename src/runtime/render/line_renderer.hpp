#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "runtime/render/gradient.hpp"
#include "runtime/render/renderable.hpp"

namespace rg {

class Sprite;

// A strip through a list of points (two for the aiming laser), coloured by a gradient from
// the first point (0) to the last (1) and as wide as `startWidth` to `endWidth` world units.
// Points are world positions, or local to the object when `useWorldSpace` is false.
class LineRenderer final : public Renderable {
public:
    std::vector<glm::vec3> positions{{0, 0, 0}, {1, 0, 0}};
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Gradient colorGradient{Color::White(), Color::White()};
    const Sprite* texture = nullptr; // stretched along the line; plain colour when none

    int PositionCount() const { return int(positions.size()); }
    // New points are placed at the origin.
    void SetPositionCount(int n) { positions.resize(size_t(n < 0 ? 0 : n), glm::vec3(0)); }
    glm::vec3 GetPosition(int i) const;
    // Out-of-range indices are ignored.
    void SetPosition(int i, glm::vec3 p);
    void SetPositions(const std::vector<glm::vec3>& points) { positions = points; }
    const Gradient& ColorGradient() const { return colorGradient; }
    void SetColorGradient(const Gradient& g) { colorGradient = g; }
    Color StartColor() const { return colorGradient.StartColor(); }
    Color EndColor() const { return colorGradient.EndColor(); }
    // Replaces the gradient by one from `start` to `end`.
    void SetColors(Color start, Color end) { colorGradient = Gradient(start, end); }
    float StartWidth() const { return startWidth; }
    void SetStartWidth(float w) { startWidth = w; }
    float EndWidth() const { return endWidth; }
    void SetEndWidth(float w) { endWidth = w; }
    void SetWidth(float w) { startWidth = endWidth = w; }

    void CollectDraws(DrawList& list, const RenderContext& context) override;

private:
    std::vector<float> cuts_; // scratch: where the strip is cut (gradient keys, points)
    std::vector<glm::vec2> screen_;
};

} // namespace rg
