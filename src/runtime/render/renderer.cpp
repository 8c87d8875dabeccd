/*
 * Builds each frame's draw list and hands it to the backend. Draw calls BuildFrame, which gathers
 * the world's drawing through the main camera, then that of the draw sources, and sorts the whole;
 * the backend then renders, captures if asked, and presents. Sorting layer names become indexes
 * through a table filled once in the constructor, and image sizes read from files are cached by
 * path.
 */
#include "runtime/render/renderer.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "runtime/render/camera.hpp"
#include "runtime/render/draw_sources.hpp"
#include "runtime/render/render_context.hpp"
#include "runtime/render/renderable.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/runtime.hpp"

namespace rg {

int64_t RenderContext::SortKey(const std::string& sortingLayer, int sortingOrder) const {
    return DrawList::WorldKey(renderer.SortingLayerIndex(sortingLayer), sortingOrder);
}

Renderer::Renderer(Runtime& runtime) : runtime_(runtime) {
    // Sorting layers in drawing order, from content/layers.json "sortingLayers" when given.
    Assets& assets = runtime_.GetAssets();
    nlohmann::json doc;
    std::string error;
    if (assets.Resolve("layers.json") && assets.ReadJson("layers.json", doc, error) && doc.is_object() &&
        doc.contains("sortingLayers")) {
        const auto& list = doc["sortingLayers"];
        if (list.is_array() && !list.empty() &&
            std::all_of(list.begin(), list.end(), [](const nlohmann::json& n) { return n.is_string(); }))
            for (const auto& n : list)
                sortingLayers_.push_back(n.get<std::string>());
        else
            runtime_.Log().Error(
                "layers.json: \"sortingLayers\" must be a list of names; using \"Default\" only");
    }
    // At least one layer must exist, since SortingLayerIndex falls back to index 0.
    if (sortingLayers_.empty()) sortingLayers_.push_back("Default");
    renderables_.reserve(1024);
}

Renderer::~Renderer() = default;

int Renderer::SortingLayerIndex(const std::string& name) {
    for (size_t i = 0; i < sortingLayers_.size(); ++i)
        if (sortingLayers_[i] == name) return int(i);
    // Renderables look up their layer again in each frame, so names already reported are
    // remembered to keep the log from filling.
    if (std::find(reportedLayers_.begin(), reportedLayers_.end(), name) == reportedLayers_.end()) {
        reportedLayers_.push_back(name);
        runtime_.Log().Error("Unknown sorting layer '" + name + "'; drawn on the first layer");
    }
    return 0;
}

glm::ivec2 Renderer::ImageSize(const std::string& path) {
    auto it = imageSizes_.find(path);
    if (it != imageSizes_.end()) return it->second;
    glm::ivec2 size{0, 0};
    std::string bytes;
    if (!runtime_.GetAssets().ReadText(path, bytes) || !ReadPngSize(bytes, size.x, size.y)) {
        // ReadPngSize can fail after writing a size, such as 64 by 0, so both parts are reset. The
        // failure is cached too, and the file is not tried again.
        size = {0, 0};
        runtime_.Log().Error("Image '" + path + "' cannot be read; sprites using it are not drawn");
    }
    imageSizes_.emplace(path, size);
    return size;
}

glm::ivec2 Renderer::ImageSize(const Sprite& sprite) {
    return sprite.imageSize.x > 0 && sprite.imageSize.y > 0 ? sprite.imageSize : ImageSize(sprite.image);
}

const DrawList& Renderer::BuildFrame() {
    list_.Clear();
    view_.screenSize = runtime_.ScreenSize();
    view_.worldToScreen = glm::mat4(1);
    clear_ = Color::Black();
    // Without a main camera the world is left out, but draw sources still add theirs, over black
    // and with an identity matrix.
    if (Camera* camera = Camera::Main(runtime_)) {
        clear_ = camera->BackgroundColor();
        view_.worldToScreen = camera->WorldToScreenMatrix();
        RenderContext context(*this, *camera, view_, camera->PixelsPerUnit());
        renderables_.clear();
        runtime_.FindObjectsOfType(renderables_);
        for (Renderable* r : renderables_)
            r->CollectDraws(list_, context);
    }
    if (DrawSources* sources = runtime_.FindService<DrawSources>())
        for (DrawSource* s : sources->All())
            s->CollectDraws(list_, view_);
    // Sorting must wait until both world and sources have added their drawing, so that the keys
    // decide the order between them.
    list_.Sort();
    return list_;
}

void Renderer::Draw() {
    // A capture request outlives skipped frames, as its path is cleared only after a frame is
    // drawn.
    if (!backend_ || !drawing_) return;
    BuildFrame();
    backend_->Render(list_, clear_, view_.screenSize);
    ++framesDrawn_;
    if (!capturePath_.empty()) {
        captureError_.clear();
        if (!backend_->Capture(capturePath_, captureError_))
            runtime_.Log().Error("Screenshot '" + capturePath_ + "' failed: " + captureError_);
        // Cleared after a failure too, so each request is tried once.
        capturePath_.clear();
    }
    backend_->Present();
}

} // namespace rg
