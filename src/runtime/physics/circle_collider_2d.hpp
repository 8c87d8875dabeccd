#pragma once
#include "runtime/physics/collider.hpp"

namespace rg {

// A circle of `radius` (object units, taken by its length) centred on `offset`.
class CircleCollider2D final : public Collider {
public:
    float radius = 0.5f;

protected:
    bool MakePieces(std::vector<ShapePiece>& out, std::string& error) const override;
    bool ShapeFieldsChanged() const override { return radius != builtRadius_ || offset != builtOffset_; }
    void RememberShapeFields() override {
        builtRadius_ = radius;
        builtOffset_ = offset;
    }
    void ExtendBounds(const Affine2D& toWorld, glm::vec2& min, glm::vec2& max) const override;

private:
    float builtRadius_ = 0;
    glm::vec2 builtOffset_{0, 0};
};

} // namespace rg
