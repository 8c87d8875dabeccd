#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/component.hpp"
#include "runtime/physics/affine_2d.hpp"
#include "runtime/physics/bounds_2d.hpp"
#include "runtime/physics/shape_piece.hpp"

class b2Body;
class b2Fixture;

namespace rg {

class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D colliders. While enabled on an active object a collider is part of the
// runtime's PhysicsWorld: it moves with the nearest live Rigidbody2D on its object or
// above, or else it is a static body of its own that follows its transform (an object
// moved by code). Its shape takes the object's world scale; a circle takes the larger of
// the two scaled axes. Colliders of one object, or of one Rigidbody2D, never touch each
// other.
//
// A trigger collider gets no collision response; every live component of its object
// whose type overrides OnTriggerEnter / Stay / Exit receives it with the other collider,
// as does every such component of the other side's object. Pairs of objects on layers
// that do not collide (Layers), or where neither object has such a component, make no
// contact at all. Disabling or deactivating a collider ends its
// contacts: the exits go out after the next physics step (at once if it is destroyed
// first), but not to the components of an object that was deactivated.
//
// The body a collider moves with is chosen when it is enabled (and when a Rigidbody2D
// above it is enabled or disabled); one re-parented under a Rigidbody2D while enabled
// keeps moving on its own until it is enabled again.
class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec2 offset{0, 0}; // centre of the shape in the object's local units

    Collider() = default;
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // World box around the shape from the current transform and fields (also while the
    // collider is disabled or its pose is not yet written to the world).
    Bounds2D Bounds() const;
    // The body the collider moves with; null for a collider moved by code.
    Rigidbody2D* AttachedRigidbody() const { return attached_; }

protected:
    // The shape in the object's local units, offset applied. False with the reason when
    // the fields cannot make one.
    virtual bool MakePieces(std::vector<ShapePiece>& out, std::string& error) const = 0;
    // The fields read by MakePieces differ from those remembered at the last build.
    virtual bool ShapeFieldsChanged() const = 0;
    virtual void RememberShapeFields() = 0;
    // Grows [min, max] by the shape mapped through `toWorld`.
    virtual void ExtendBounds(const Affine2D& toWorld, glm::vec2& min, glm::vec2& max) const = 0;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    uint32_t slot_ = UINT32_MAX;
    b2Body* ownBody_ = nullptr;       // the static body of a collider moved by code
    Rigidbody2D* attached_ = nullptr; // or the body it moves with
    std::vector<b2Fixture*> fixtures_;
    std::vector<ShapePiece> pieces_;
    Affine2D objectAffine_; // the object's projected transform at the last sync
    Affine2D builtAffine_;  // object units -> body frame of the built fixtures
    int builtLayer_ = -1;
    bool builtTrigger_ = false;
    bool piecesBuilt_ = false;
};

} // namespace rg
