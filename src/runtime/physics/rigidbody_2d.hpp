#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "runtime/component.hpp"
#include "runtime/enum_names.hpp"
#include "runtime/physics/affine_2d.hpp"

class b2Body;

namespace rg {

class Collider;
class PhysicsWorld;

enum class RigidbodyType2D : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D : int32_t { Force = 0, Impulse = 1 };

// A body simulated by the PhysicsWorld. Colliders on its object and below (down to the
// next Rigidbody2D) move with it. Dynamic bodies fall with gravity × gravityScale and
// react to forces and contacts; their pose is written back to the transform after each
// physics step. Kinematic bodies move only by their velocity or MovePosition. Setting the
// transform from code teleports the body at the next step and keeps its velocity.
//
// While its object is inactive the body is out of the simulation. It comes back at rest:
// velocity and forces are not kept across deactivation (a velocity set while inactive is
// the one it starts with).
class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;            // kilograms; colliders shape only the inertia
    float gravityScale = 1;    // factor on the world's gravity
    float drag = 0;            // linear damping, per second
    float angularDrag = 0.05f; // angular damping, per second
    bool freezeRotation = false;

    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    void OnEnable() override;
    void OnDisable() override;

    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 v);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // A force acts over the next physics step (velocity += force / mass × step); an
    // impulse changes the velocity at once (velocity += impulse / mass). Only dynamic
    // bodies in the simulation react.
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to `position` during the next physics step (through its velocity, so
    // that it pushes what is in the way); its velocity is as before afterwards. Box2D caps
    // a step's travel at 2 units: a move farther than 1.8 units is a teleport.
    void MovePosition(glm::vec2 position);
    // The body's pose in the simulation (the transform's while out of it).
    glm::vec2 Position() const;
    float Rotation() const; // degrees
    bool IsKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    uint32_t listIndex_ = UINT32_MAX;
    std::vector<Collider*> colliders_; // attached to this body
    glm::vec2 velocity_{0, 0};         // while out of the simulation
    float angularVelocity_ = 0;        // degrees per second, likewise
    // The transform as last written or read by the world, and the body's pose then.
    glm::vec3 writtenPosition_{0};
    glm::quat writtenRotation_{1, 0, 0, 0};
    Pose2D bodyPose_;
    Pose2D framePose_; // pose of the body frame from the transform, at the last sync
    glm::vec2 moveTarget_{0, 0};
    glm::vec2 velocityBeforeMove_{0, 0};
    bool moving_ = false;
    // Values last given to the body.
    RigidbodyType2D builtType_ = RigidbodyType2D::Dynamic;
    float builtMass_ = -1, builtGravityScale_ = 0, builtDrag_ = 0, builtAngularDrag_ = 0;
    bool builtFreezeRotation_ = false;
};

} // namespace rg

RG_ENUM_NAMES(rg::RigidbodyType2D, {"Dynamic", rg::RigidbodyType2D::Dynamic},
              {"Kinematic", rg::RigidbodyType2D::Kinematic}, {"Static", rg::RigidbodyType2D::Static})
