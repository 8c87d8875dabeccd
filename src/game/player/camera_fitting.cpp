/*
 * Three components that size the main orthographic camera, each looking it up anew and doing
 * nothing without one. cameraZoomController measures the authored view in Start and fits to it in
 * Update, ResolutionPerfect recomputes the size each frame, and ScaleableCamera sets it once. They
 * write to the same camera, so the last to run decides its size.
 */
#include "game/player/camera_fitting.hpp"

#include <cmath>

#include "runtime/field_traits.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(cameraZoomController, "cameraZoomController") {
    type.Field("maintainWidth", &cameraZoomController::maintainWidth)
        .Field("adaptPosition", &cameraZoomController::adaptPosition)
        .State("cameraPos", &cameraZoomController::cameraPos)
        .State("defaultAspectRatio", &cameraZoomController::defaultAspectRatio)
        .State("defaultHeight", &cameraZoomController::defaultHeight)
        .State("defaultWidth", &cameraZoomController::defaultWidth);
}
RG_REGISTER_TYPE(ScaleableCamera, "ScaleableCamera") {}
RG_REGISTER_TYPE(ResolutionPerfect, "ResolutionPerfect") {
    type.Field("targetWidth", &ResolutionPerfect::targetWidth)
        .Field("pixelsToUnits", &ResolutionPerfect::pixelsToUnits);
}

void cameraZoomController::Start() {
    rg::Camera* camera = rg::Camera::Main(GetRuntime());
    if (!camera) {
        GetRuntime().Log().Error(Object().Name() + ": cameraZoomController finds no main camera.");
        return;
    }
    cameraPos = camera->GetTransform().Position();
    defaultAspectRatio = camera->Aspect();
    defaultHeight = camera->OrthographicSize();
    // Half the visible width, as the orthographic size is half the height.
    defaultWidth = defaultAspectRatio * defaultHeight;
}

void cameraZoomController::Update() {
    rg::Camera* camera = rg::Camera::Main(GetRuntime());
    // A zero ratio means that Start found no camera and there is nothing to fit to.
    if (!camera || defaultAspectRatio == 0) return;
    const float aspect = camera->Aspect();
    if (maintainWidth) {
        // With size 6 at aspect 1.5 the half width is 9; at aspect 2 the size becomes 4.5, and
        // `adaptPosition` 1 raises the camera by 1.5.
        camera->SetOrthographicSize(defaultWidth / aspect);
        const float shift = (defaultHeight - camera->OrthographicSize()) * float(adaptPosition);
        camera->GetTransform().SetPosition(cameraPos + glm::vec3(0, shift, -10));
    } else {
        const float size = camera->OrthographicSize();
        const float shift = (defaultAspectRatio * size - aspect * size) * float(adaptPosition);
        // Offset from the start position, not the current one, so shifts do not add up over
        // frames.
        camera->GetTransform().SetPosition(cameraPos + glm::vec3(shift, 0, -10));
    }
}

void ScaleableCamera::Start() {
    rg::Camera* camera = rg::Camera::Main(GetRuntime());
    if (!camera) return;
    camera->ResetAspect();
    camera->SetOrthographicSize(8.4375f);
    // Half the width is then 8.4375 * 16 / 9 = 15 units.
    camera->SetAspect(16.0f / 9.0f);
}

void ResolutionPerfect::Update() {
    rg::Camera* camera = rg::Camera::Main(GetRuntime());
    if (!camera) return;
    const glm::vec2 screen(GetRuntime().ScreenSize());
    // For 640 across on a 1920x1080 screen this gives 360 rows, and at 100 pixels per unit a size
    // of 1.8.
    const float h = std::round(float(targetWidth) / screen.x * screen.y);
    camera->SetOrthographicSize(h / pixelsToUnits * 0.5f);
}

} // namespace game
