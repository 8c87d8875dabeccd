#pragma once
#include <cstdint>

#include "runtime/color.hpp"
#include "runtime/component.hpp"

namespace rg {

class Canvas;
class DrawList;
class FontLibrary;
class Renderer;
struct UiNode;

// What a graphic needs while it adds its drawing to the frame.
struct UiDrawContext {
    DrawList& list;
    int64_t sortKey;
    Canvas& canvas;
    Renderer& renderer;
    FontLibrary& fonts;
};

// Base of the UI components that draw (images, texts). A graphic is what the UI ray cast
// hits, when it is a ray-cast target.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool on) { raycastTarget = on; }

    // The colour state of the button or toggle that drives this graphic; multiplies `color`.
    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    // Adds this graphic to the frame; `node` tells where it is on the screen.
    virtual void Draw(UiDrawContext& context, const UiNode& node) = 0;

protected:
    // color x tint, with the canvas groups' alpha.
    Color DrawnColor(float groupAlpha) const;

private:
    Color tint_ = Color::White();
};

} // namespace rg
