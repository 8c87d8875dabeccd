#pragma once
#include "runtime/physics/collider.hpp"

namespace rg {

// A simple polygon (concave allowed, either winding) of `points` in object units, moved
// by `offset`. No points is no shape; fewer than 3 distinct points, no area or a
// self-crossing outline leave no shape and write an error naming the object.
class PolygonCollider2D final : public Collider {
public:
    std::vector<glm::vec2> points;

protected:
    bool MakePieces(std::vector<ShapePiece>& out, std::string& error) const override;
    bool ShapeFieldsChanged() const override { return points != builtPoints_ || offset != builtOffset_; }
    void RememberShapeFields() override {
        builtPoints_ = points;
        builtOffset_ = offset;
    }
    void ExtendBounds(const Affine2D& toWorld, glm::vec2& min, glm::vec2& max) const override;

private:
    std::vector<glm::vec2> builtPoints_;
    glm::vec2 builtOffset_{0, 0};
};

} // namespace rg
