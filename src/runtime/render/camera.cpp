/*
 * Maps world points to screen pixels and back for an orthographic view. The scale from
 * PixelsPerUnit and the object's position form one matrix, which both point conversions share, so
 * they stay inverse to each other.
 */
#include "runtime/render/camera.hpp"


#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"

namespace rg {

glm::vec2 Camera::ScreenSize() const {
    return glm::vec2(GetRuntime().ScreenSize());
}

float Camera::Aspect() const {
    if (aspect > 0) return aspect;
    glm::vec2 s = ScreenSize();
    return s.x / s.y;
}

// A 1280x720 screen and a size of 5 give 72 pixels per unit on both axes; forcing the aspect to 1
// makes x 128 and leaves y at 72.
glm::vec2 Camera::PixelsPerUnit() const {
    glm::vec2 s = ScreenSize();
    // A size of zero or less would divide by zero or flip the view.
    float halfHeight = orthographicSize > 0 ? orthographicSize : 1e-6f;
    return {s.x / (2 * halfHeight * Aspect()), s.y / (2 * halfHeight)};
}

glm::mat4 Camera::WorldToScreenMatrix() const {
    glm::vec3 eye = GetTransform().Position();
    glm::vec2 ppu = PixelsPerUnit();
    glm::vec2 half = ScreenSize() * 0.5f;
    glm::mat4 m(1);
    m[0][0] = ppu.x;
    m[1][1] = ppu.y;
    // Puts the camera's position at the centre of the screen.
    m[3][0] = half.x - eye.x * ppu.x;
    m[3][1] = half.y - eye.y * ppu.y;
    m[3][2] = -eye.z;
    return m;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return glm::vec3(WorldToScreenMatrix() * glm::vec4(world, 1));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return glm::vec3(glm::inverse(WorldToScreenMatrix()) * glm::vec4(screen, 1));
}

Camera* Camera::Main(const Runtime& runtime) {
    // The camera of the object tagged "MainCamera", else the first live camera. A tag lookup
    // walks the objects once instead of testing every component, as this runs each drawn frame.
    if (SceneObject* tagged = runtime.FindWithTag("MainCamera"))
        if (Camera* c = tagged->GetComponent<Camera>(); c && c->IsActiveAndEnabled()) return c;
    return runtime.FindObjectOfType<Camera>();
}

RG_REGISTER_TYPE(Camera, "Camera") {
    type.Field("orthographicSize", &Camera::orthographicSize)
        .Field("aspect", &Camera::aspect)
        .Field("backgroundColor", &Camera::backgroundColor);
}

} // namespace rg
