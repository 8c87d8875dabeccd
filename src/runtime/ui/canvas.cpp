/*
 * Lays out, draws and hit-tests a tree of UI objects. Both drawing and ray casts first run a
 * layout pass, which collects the nodes and sizes their rectangles, and then place those nodes on
 * the screen. Drawing walks the node list forwards and hit testing walks it backwards, so what was
 * drawn last is hit first. Only an enabled root canvas does either, and a world canvas must have
 * been drawn once before it can be hit, because drawing supplies its projection.
 */
#include "runtime/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/field_traits.hpp"
#include "runtime/render/draw_sources.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/runtime.hpp"
#include "runtime/text/font_library.hpp"
#include "runtime/ui/graphic.hpp"
#include "runtime/ui/grid_layout.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/scroll_rect.hpp"
#include "runtime/ui/slider.hpp"
#include "runtime/ui/ui_events.hpp"
#include "runtime/ui/ui_lookup.hpp"
#include "runtime/ui/ui_tree.hpp"

namespace rg {

RG_REGISTER_TYPE(Canvas, "Canvas") {
    type.Field("renderMode", &Canvas::renderMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("sortingLayer", &Canvas::sortingLayer)
        .Field("iconSheet", &Canvas::iconSheet);
}

void Canvas::OnCreate() {
    ForgetOwnRect();
}

void Canvas::OnDestroy() {
    ForgetOwnRect();
}

void Canvas::ForgetOwnRect() {
    if (RectTransform* r = FindComponent<RectTransform>(Object())) r->ForgetCanvas();
}

void Canvas::OnEnable() {
    Runtime& runtime = GetRuntime();
    runtime.Service<DrawSources>().Add(this);
    runtime.Service<UiEvents>().AddCanvas(this);
    // Made now, not while the frame walks its services (drawing, events), which a new
    // service would disturb.
    runtime.Service<FontLibrary>();
}

void Canvas::OnDisable() {
    // Looked up rather than requested with Service, which could create it; a service that does not
    // exist has nothing to remove.
    if (auto* sources = GetRuntime().FindService<DrawSources>()) sources->Remove(this);
    if (auto* events = GetRuntime().FindService<UiEvents>()) events->RemoveCanvas(this);
}

bool Canvas::IsRoot() const {
    for (const SceneObject* o = Object().Parent(); o; o = o->Parent())
        if (FindComponent<Canvas>(*o)) return false;
    return true;
}

float Canvas::ScaleFactor() const {
    if (!IsScreen()) return 1;
    const glm::ivec2 screenSize = GetRuntime().ScreenSize();
    // A NaN match never equals itself, so in that case the factor is computed again on each call.
    if (screenSize == scaleScreen_ && referenceResolution == scaleReference_ &&
        matchWidthOrHeight == scaleMatch_)
        return scale_;
    scaleScreen_ = screenSize;
    scaleReference_ = referenceResolution;
    scaleMatch_ = matchWidthOrHeight;
    const glm::vec2 screen(screenSize);
    // Keeps the divisors below at 1 or more, even for a zero or negative reference.
    const glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1));
    const float logWidth = std::log2(screen.x / reference.x), logHeight = std::log2(screen.y / reference.y);
    // clamp would let NaN through, so it is caught separately and treated as matching the width.
    const float match = std::isnan(matchWidthOrHeight) ? 0 : std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms gives the weighted product of the two ratios. A 3840x1080 screen with a
    // 1920x1080 reference has logs 1 and 0; match 0.5 gives 2^0.5, about 1.41. A screen side of 0
    // pixels gives an infinite log and ends in the fallback of 1.
    const float scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    scale_ = std::isfinite(scale) && scale > 0 ? scale : 1; // a broken reference resolution scales by 1
    return scale_;
}

glm::vec2 Canvas::ScreenCanvasSize() const {
    return glm::vec2(GetRuntime().ScreenSize()) / ScaleFactor();
}

void Canvas::ApplyScreenTransform() {
    Transform& t = GetTransform();
    const float s = ScaleFactor();
    const glm::vec3 position(glm::vec2(GetRuntime().ScreenSize()) * 0.5f, 0);
    // Each value is written only when it differs, because a setter marks the whole subtree dirty
    // and would force its matrices to be rebuilt every pass.
    if (t.Position() != position) t.SetPosition(position);
    if (t.Rotation() != glm::quat(1, 0, 0, 0)) t.SetRotation(glm::quat(1, 0, 0, 0));
    const glm::vec3 parentScale = t.Parent() ? t.Parent()->LossyScale() : glm::vec3(1);
    // Divides out the parent's scale so that the world scale equals the factor: 2 under a parent
    // scaled by 4 gives 0.5. The lower bound avoids a division by zero.
    const glm::vec3 scale = glm::vec3(s) / glm::max(glm::abs(parentScale), glm::vec3(1e-6f));
    if (t.LocalScale() != scale) t.SetLocalScale(scale);
}

const glm::mat4& Canvas::WorldToScreen() const {
    static const glm::mat4 kIdentity(1);
    return IsScreen() ? kIdentity : worldToScreen_;
}

void Canvas::UpdateLayout() {
    if (IsScreen() && IsRoot()) ApplyScreenTransform();
    CollectUiNodes(*this, nodes_, targets_);
    // The screen corners belong to the previous pass; PlaceNodes works them out again when they
    // are next needed.
    placed_ = false;
    // Rectangles first (parents before children), then what places rectangles, each time
    // followed by the rectangles again below what moved: grids (the children they place
    // and their own height), then scroll views (on their grids' heights) and sliders.
    LayOutUiNodes(nodes_);
    again_.clear();
    // Layout is tested first, so a grid without a node of its own (negative index) is still laid
    // out but adds no range to repeat.
    for (const auto& [grid, node] : targets_.grids)
        if (grid->Layout() && node >= 0) again_.emplace_back(node, nodes_[size_t(node)].end);
    LayOutUiNodes(nodes_, again_);
    // Emptied so that the second round repeats only what scroll views and sliders moved; they
    // share one run over the rectangles.
    again_.clear();
    for (ScrollRect* s : targets_.scrolls)
        if (s->Clamp()) AddSubtreeOf(nodes_, s->content, again_);
    for (Slider* s : targets_.sliders)
        if (s->UpdateVisuals()) {
            AddSubtreeOf(nodes_, s->fillRect, again_);
            AddSubtreeOf(nodes_, s->handleRect, again_);
        }
    LayOutUiNodes(nodes_, again_);
}

const std::vector<UiNode>& Canvas::Nodes() const {
    PlaceNodes();
    return nodes_;
}

void Canvas::PlaceNodes() const {
    if (placed_) return;
    PlaceUiNodes(*this, nodes_);
    placed_ = true;
}

int64_t Canvas::SortKey() {
    if (IsScreen()) return DrawList::ScreenKey(sortingOrder);
    Renderer* renderer = GetRuntime().FindService<Renderer>();
    // Without a renderer there are no layer names to look up, so layer 0 is used.
    return DrawList::WorldKey(renderer ? renderer->SortingLayerIndex(sortingLayer) : 0, sortingOrder);
}

bool Canvas::Raycast(glm::vec2 screenPoint, std::vector<UiHit>& hits) {
    // Cleared before the early return, so the caller never sees hits from an earlier call.
    hits.clear();
    if (!IsActiveAndEnabled() || !IsRoot() || (!IsScreen() && !haveView_)) return false;
    // Laid out again here so that changes made since the last drawn frame count for the hit.
    UpdateLayout();
    PlaceNodes();
    for (auto n = nodes_.rbegin(); n != nodes_.rend(); ++n) {
        if (!n->blocksRaycasts || !NodeContains(*n, screenPoint)) continue;
        for (auto& c : n->object->Components()) {
            if (!IsComponentOf<Graphic>(*c)) continue;
            auto* g = static_cast<Graphic*>(c.get());
            if (g->IsActiveAndEnabled() && g->raycastTarget) {
                hits.push_back({n->object, g, this});
                // An object is reported once, with its first active ray-cast target, however many
                // graphics it carries.
                break;
            }
        }
    }
    return !hits.empty();
}

void Canvas::CollectDraws(DrawList& list, const ViewInfo& view) {
    if (!IsActiveAndEnabled() || !IsRoot()) return;
    if (!IsScreen()) {
        // Stored before the nodes are placed, and kept afterwards so that ray casts between frames
        // use the view last drawn.
        worldToScreen_ = view.worldToScreen;
        haveView_ = true;
    }
    UpdateLayout();
    PlaceNodes();
    Runtime& runtime = GetRuntime();
    UiDrawContext ctx{list, SortKey(), *this, runtime.Service<Renderer>(), runtime.Service<FontLibrary>()};
    for (const UiNode& n : nodes_)
        for (auto& c : n.object->Components())
            if (IsComponentOf<Graphic>(*c) && c->IsActiveAndEnabled())
                static_cast<Graphic*>(c.get())->Draw(ctx, n);
}

const Sprite* Canvas::Icon(int index) {
    // Cached icons belong to one sheet, so a changed path drops them all.
    if (iconSheet != iconsOf_) {
        icons_.clear();
        iconsOf_ = iconSheet;
    }
    auto it = icons_.find(index);
    if (it != icons_.end()) return it->second;
    // Frames are addressed by name after a '#': icon 3 of "ui/icons" is "ui/icons#3".
    iconPath_ = iconSheet + "#" + std::to_string(index);
    std::string error;
    const Sprite* s = GetRuntime().GetAssets().Get<Sprite>(iconPath_, &error);
    if (!s)
        GetRuntime().Log().Warning(Object().Name() + ": no icon " + std::to_string(index) +
                                   " in the icon sheet '" + iconSheet + "' (" + error +
                                   "); its tag is drawn as text");
    // A failed lookup is stored as null too, which keeps the warning to one per icon number until
    // the sheet changes.
    icons_.emplace(index, s);
    return s;
}

} // namespace rg
