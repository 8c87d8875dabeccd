#pragma once
#include "runtime/physics/collider.hpp"

namespace rg {

// A rectangle of `size` (object units) centred on `offset`. Negative sides count by their
// length; a side shorter than Box2D's weld distance (0.0025 world units) leaves no shape.
class BoxCollider2D final : public Collider {
public:
    glm::vec2 size{1, 1};

protected:
    bool MakePieces(std::vector<ShapePiece>& out, std::string& error) const override;
    bool ShapeFieldsChanged() const override { return size != builtSize_ || offset != builtOffset_; }
    void RememberShapeFields() override {
        builtSize_ = size;
        builtOffset_ = offset;
    }
    void ExtendBounds(const Affine2D& toWorld, glm::vec2& min, glm::vec2& max) const override;

private:
    glm::vec2 builtSize_{0, 0}, builtOffset_{0, 0};
};

} // namespace rg
