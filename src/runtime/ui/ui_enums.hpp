#pragma once
#include <cstdint>

#include "runtime/enum_names.hpp"

namespace rg {

// Where a text sits in its rectangle. In content: the name ("MiddleCenter") or the number.
enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// How an image fills its rectangle.
enum class ImageType : int32_t { Simple = 0, Sliced = 1, Filled = 2 };

// How a filled image shows its fill amount. The fill origin is, for Horizontal: 0 left,
// 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom, 1 right, 2 top, 3 left.
enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// A screen canvas covers the screen and scales from a reference resolution; a world
// canvas is placed in the scene and drawn among the sprites.
enum class CanvasRenderMode : int32_t { Screen = 0, World = 1 };

} // namespace rg

RG_ENUM_NAMES(rg::TextAnchor, {"UpperLeft", rg::TextAnchor::UpperLeft},
              {"UpperCenter", rg::TextAnchor::UpperCenter}, {"UpperRight", rg::TextAnchor::UpperRight},
              {"MiddleLeft", rg::TextAnchor::MiddleLeft}, {"MiddleCenter", rg::TextAnchor::MiddleCenter},
              {"MiddleRight", rg::TextAnchor::MiddleRight}, {"LowerLeft", rg::TextAnchor::LowerLeft},
              {"LowerCenter", rg::TextAnchor::LowerCenter}, {"LowerRight", rg::TextAnchor::LowerRight})
RG_ENUM_NAMES(rg::ImageType, {"Simple", rg::ImageType::Simple}, {"Sliced", rg::ImageType::Sliced},
              {"Filled", rg::ImageType::Filled})
RG_ENUM_NAMES(rg::FillMethod, {"Horizontal", rg::FillMethod::Horizontal},
              {"Vertical", rg::FillMethod::Vertical}, {"Radial360", rg::FillMethod::Radial360})
RG_ENUM_NAMES(rg::CanvasRenderMode, {"Screen", rg::CanvasRenderMode::Screen},
              {"World", rg::CanvasRenderMode::World})
