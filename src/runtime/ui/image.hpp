#pragma once
#include <glm/glm.hpp>

#include "runtime/ui/graphic.hpp"
#include "runtime/ui/ui_enums.hpp"

namespace rg {

class Sprite;

// A sprite (or, without one, a plain colour) drawn over the object's rectangle.
//   Simple: stretched over the rectangle (or fitted inside it, keeping the sprite's
//           aspect, with `preserveAspect`).
//   Sliced: the corners (`sliceBorder` in sprite pixels: left, bottom, right, top) keep
//           their size, one sprite pixel per canvas unit; edges and centre stretch.
//   Filled: only the part given by `fillAmount` (0..1) is drawn, horizontally,
//           vertically or as a clockwise (or counter-clockwise) sweep around the centre.
class Image final : public Graphic {
public:
    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple; // "imageType" in content, where "type" names the component
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    glm::vec4 sliceBorder{0, 0, 0, 0};

    const Sprite* GetSprite() const { return sprite; }
    void SetSprite(const Sprite* s) { sprite = s; }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Draw(UiDrawContext& context, const UiNode& node) override;
};

} // namespace rg
