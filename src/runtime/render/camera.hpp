#pragma once
#include <glm/glm.hpp>

#include "runtime/color.hpp"
#include "runtime/component.hpp"

namespace rg {

class Runtime;

// An orthographic camera looking down the world's +z axis from its object's position.
// It shows `orthographicSize` world units above and below its centre; the width follows
// from the aspect (width / height), taken from the screen unless one is forced, in which
// case the forced view is stretched over the whole screen. The camera's rotation is not used.
class Camera final : public Component {
public:
    float orthographicSize = 5;
    float aspect = 0; // forced aspect; 0 or less: the screen's
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { orthographicSize = size; }
    // Width / height of the view.
    float Aspect() const;
    void SetAspect(float a) { aspect = a; }
    // Takes the aspect from the screen again.
    void ResetAspect() { aspect = 0; }
    bool AspectIsForced() const { return aspect > 0; }
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Color c) { backgroundColor = c; }

    // Screen points are pixels from the lower left; their z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // World point -> screen pixel (x, y), z kept as the distance in front of the camera.
    glm::mat4 WorldToScreenMatrix() const;
    // Screen pixels per world unit.
    glm::vec2 PixelsPerUnit() const;

    // The camera the game sees through: the first live camera on an object tagged
    // "MainCamera", else the first live camera; null when there is none.
    static Camera* Main(const Runtime& runtime);

private:
    glm::vec2 ScreenSize() const;
};

} // namespace rg
