#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rg {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent.
// World values are derived through the parent chain and cached until a change.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return owner_; }

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 p);
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat q);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 s);
    // Euler angles in degrees, each in [0, 360); applied z, then x, then y.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 p);
    glm::quat Rotation() const;
    void SetRotation(glm::quat q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LossyScale() const;
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    void Translate(glm::vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    // Rotates by the given Euler degrees in local space.
    void Rotate(glm::vec3 degrees) { SetLocalRotation(localRotation_ * FromEuler(degrees)); }

    const glm::mat4& LocalToWorld() const;
    glm::vec3 TransformPoint(glm::vec3 local) const {
        return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
    }
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    Transform* Parent() const { return parent_; }
    // Re-parents; when `keepWorld` the world pose stays as it was.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    Transform* Child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* other) const;
    Transform* Root();

    static glm::quat FromEuler(glm::vec3 degrees);
    static glm::vec3 ToEuler(glm::quat q);

private:
    friend class Runtime;
    void MarkDirty();

    SceneObject& owner_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1};
    mutable bool dirty_ = true;
};

} // namespace rg
