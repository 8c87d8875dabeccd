#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/render/draw_list.hpp"
#include "runtime/render/render_backend.hpp"
#include "runtime/subsystem.hpp"

namespace rg {

class Runtime;
class Renderable;
class Sprite;

// Draws the world and the draw sources once per frame (runtime.Service<Renderer>()):
// every live sprite, line and particle system is projected through the main camera
// into a draw list, the draw sources (UI) add theirs, the list is sorted and handed to
// the backend. Without a backend (the default) nothing is collected or drawn.
class Renderer final : public Subsystem {
public:
    explicit Renderer(Runtime& runtime);
    ~Renderer() override;

    void SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
    RenderBackend* Backend() const { return backend_.get(); }
    // Frames are drawn only while drawing is on (headless runs draw only the frames they capture).
    void SetDrawing(bool on) { drawing_ = on; }
    bool Drawing() const { return drawing_; }
    // The next drawn frame is written to this PNG after drawing.
    void RequestCapture(std::string pngPath) { capturePath_ = std::move(pngPath); }
    // Result of the last capture: empty when it worked or none was asked.
    const std::string& LastCaptureError() const { return captureError_; }
    uint64_t FramesDrawn() const { return framesDrawn_; }

    void Draw() override;
    // Collects and sorts one frame's drawing without drawing it.
    const DrawList& BuildFrame();
    const DrawList& LastFrame() const { return list_; }
    const ViewInfo& LastView() const { return view_; }
    Color ClearColor() const { return clear_; }

    // Index of a named sorting layer; unknown names sort as layer 0 and are logged once.
    int SortingLayerIndex(const std::string& name);
    const std::vector<std::string>& SortingLayers() const { return sortingLayers_; }
    // Width and height in pixels of a PNG by content path; {0, 0} when it cannot be read.
    glm::ivec2 ImageSize(const std::string& path);
    // The sprite's image size as its loader found it, else read through ImageSize(path).
    glm::ivec2 ImageSize(const Sprite& sprite);

private:
    Runtime& runtime_;
    std::unique_ptr<RenderBackend> backend_;
    DrawList list_;
    ViewInfo view_;
    Color clear_ = Color::Black();
    std::vector<Renderable*> renderables_;
    std::vector<std::string> sortingLayers_;
    std::vector<std::string> reportedLayers_;
    std::unordered_map<std::string, glm::ivec2> imageSizes_;
    std::string capturePath_, captureError_;
    uint64_t framesDrawn_ = 0;
    bool drawing_ = true;
};

} // namespace rg
