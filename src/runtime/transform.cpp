/*
 * Keeps a tree of poses in which the local values are stored and the world values derived through
 * the parents. The world matrix is cached and rebuilt on the first read after a change, while
 * world rotation and scale are multiplied up the chain on each call. World setters convert into
 * the parent's space and go through the local setters, which flag the subtree as out of date.
 */
#include "runtime/transform.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/scene_object.hpp"

namespace rg {
namespace {
// fmod keeps the sign of its input, so -90 stays -90 and then becomes 270.
float normalizeDegrees(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    // Values a rounding step below 360 read as 0, as players expect of "0 degrees".
    if (r > 359.9999f) r = 0;
    return r;
}
} // namespace

glm::quat Transform::FromEuler(glm::vec3 d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first on a vector. ToEuler reads its matrix entries for exactly
    // this product, so the two must change together.
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(glm::quat q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the entry slightly past 1, where asin would return NaN.
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        z = std::atan2(at(1, 0), at(1, 1));
        y = std::atan2(at(0, 2), at(2, 2));
    } else {
        // With x at plus or minus 90 degrees, y and z turn about the same axis and only their
        // combination is known. All of it goes into y: (90, 50, 20) reads back as (90, 30, 0).
        z = 0;
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    return {normalizeDegrees(deg.x), normalizeDegrees(deg.y), normalizeDegrees(deg.z)};
}

void Transform::MarkDirty() {
    if (dirty_) return; // children are already dirty too
    dirty_ = true;
    for (Transform* c : children_)
        c->MarkDirty();
}

void Transform::SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    // Cleared first so that MarkDirty cannot return early and its walk reaches the children.
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(glm::vec3 d) {
    SetLocalRotation(FromEuler(d));
}

const glm::mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        // Asking the parent first brings the whole chain up to date, so a clean node has no dirty
        // ancestor. The early return in MarkDirty depends on that.
        world_ = parent_ ? parent_->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(glm::vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1));
}

glm::quat Transform::Rotation() const {
    return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(glm::quat q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}
void Transform::SetEulerAngles(glm::vec3 d) {
    SetRotation(FromEuler(d));
}

glm::vec3 Transform::LossyScale() const {
    // Multiplies per axis and ignores rotation, so it is only approximate when a rotated child
    // sits under an unevenly scaled parent.
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Parenting to itself or to a descendant would form a cycle, and the walks up and down the
    // tree would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read before detaching, because these values still depend on the old parent.
    glm::vec3 pos = Position();
    glm::quat rot = Rotation();
    glm::vec3 scale = LossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    dirty_ = false;
    MarkDirty();
    if (keepWorld) {
        SetPosition(pos);
        SetRotation(rot);
        glm::vec3 ps = parent_ ? parent_->LossyScale() : glm::vec3(1);
        // Divides out the new parent's scale: a world scale of 2 under a parent of 4 gives 0.5. An
        // axis where the parent is 0 takes the world scale unchanged.
        SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z});
    }
    owner_.OnParentChanged();
}

int Transform::SiblingIndex() const {
    if (!parent_) return owner_.RootSiblingIndex();
    auto& sib = parent_->children_;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        owner_.SetRootSiblingIndex(index);
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // The list is already one shorter here, so its size means the last place; SetAsLastSibling
    // relies on this clamp for its huge index.
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}

// A transform counts as a child of itself, since the walk starts at this node.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

} // namespace rg
