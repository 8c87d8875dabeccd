#pragma once
#include <memory>

#include "runtime/render/render_backend.hpp"

namespace rg {

class Runtime;

// The off-screen target of headless screenshots, tests and benchmarks: draws with the
// window's own drawing code into a surface in memory that follows the screen size, so a
// captured PNG shows what a player sees. Give it to Renderer::SetBackend.
std::unique_ptr<RenderBackend> MakeOffscreenBackend(Runtime& runtime);

} // namespace rg
