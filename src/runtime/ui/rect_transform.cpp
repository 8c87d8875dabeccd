/*
 * Computes UI rectangles from anchors, pivot and size, and keeps each one in step with its
 * object's Transform. Sizes come from the parent chain, either by climbing it in Size() or from
 * the size a top-down pass hands to LayOut. Both ways end in SyncAt, which decides whether the
 * anchors or an outside move of the Transform win. The accessors that change a rectangle sync
 * before and after the change, and the screen and world queries sync the chain of parents first.
 */
#include "runtime/ui/rect_transform.hpp"

#include <cmath>

#include "runtime/field_traits.hpp"
#include "runtime/scene_object.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/ui_lookup.hpp"

namespace rg {

RG_REGISTER_TYPE(RectTransform, "RectTransform") {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::OnCreate() {
    // Children may have cached that this object has no rectangle, and ParentRect would not notice
    // the new one because the parent object is the same. Hence the reset that follows.
    Sync();
    ForgetChildren();
}

void RectTransform::OnDestroy() {
    // The children hold a raw pointer to this rectangle, which would dangle after its destruction.
    ForgetChildren();
}

void RectTransform::ForgetChildren() {
    for (Transform* child : GetTransform().Children())
        if (RectTransform* r = FindComponent<RectTransform>(child->Object())) r->ForgetParent();
}

RectTransform* RectTransform::ParentRect() const {
    const SceneObject* parent = Object().Parent();
    // A missing rectangle is cached as well, so parentKnown_ is needed to tell "none" from "not
    // looked up yet".
    if (!parentKnown_ || parent != parentObject_) {
        parentObject_ = parent;
        parentRect_ = parent ? FindComponent<RectTransform>(*parent) : nullptr;
        parentKnown_ = true;
    }
    return parentRect_;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    // The walk goes on to the top and the last canvas found wins, which is the outermost.
    for (const SceneObject* o = &Object(); o; o = o->Parent())
        if (Canvas* c = FindComponent<Canvas>(*o)) found = c;
    return found;
}

Canvas* RectTransform::DrivingCanvas() const {
    if (!canvasKnown_) {
        ownCanvas_ = FindComponent<Canvas>(Object());
        canvasKnown_ = true;
    }
    Canvas* c = ownCanvas_;
    // Only the lookup is cached; the canvas's mode and place are asked each time because they can
    // change.
    return c && c->IsScreen() && c->IsRoot() ? c : nullptr;
}

// Climbs the parents on each call. With a parent 400 wide, anchors 0 to 1 and a size delta of -20,
// the width is 380.
glm::vec2 RectTransform::Size() const {
    if (const Canvas* c = DrivingCanvas()) return c->ScreenCanvasSize();
    const RectTransform* parent = ParentRect();
    if (!parent) return sizeDelta;
    return parent->Size() * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::GetRect() const {
    return RectOfSize(Size());
}

Rect RectTransform::RectOfSize(glm::vec2 size) const {
    // A canvas that fills the screen is centred on its origin whatever its pivot field says.
    const glm::vec2 p = DrivingCanvas() ? glm::vec2(0.5f) : pivot;
    return {-p.x * size.x, -p.y * size.y, size.x, size.y};
}

namespace {
// The point of a parent rectangle (own space, pivot at 0) that anchors a child.
glm::vec2 Reference(const Rect& r, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot) {
    // For a parent 400 wide with a centred pivot, anchors 0.25 and 0.75 give -100 and 100; a pivot
    // of 1 then picks 100.
    const glm::vec2 low = r.Min() + r.Size() * anchorMin;
    const glm::vec2 high = r.Min() + r.Size() * anchorMax;
    return low + (high - low) * pivot;
}
} // namespace

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return {0, 0};
    return Reference(parent->GetRect(), anchorMin, anchorMax, pivot);
}

void RectTransform::Sync() {
    // The canvas places such an object itself, so the anchors are not used.
    if (Canvas* c = DrivingCanvas()) {
        c->ApplyScreenTransform();
        return;
    }
    const bool hasParent = ParentRect() != nullptr;
    SyncAt(hasParent, hasParent ? AnchorReference() : glm::vec2(0));
}

// Takes the parent's size as an argument so that a pass over a deep tree does not climb the
// parents again for each rectangle.
glm::vec2 RectTransform::LayOut(const RectTransform* parent, glm::vec2 parentSize) {
    // The pass found the parent's rectangle walking down: it refreshes the cache for free.
    parentObject_ = Object().Parent();
    parentRect_ = const_cast<RectTransform*>(parent);
    parentKnown_ = true;
    if (Canvas* c = DrivingCanvas()) {
        c->ApplyScreenTransform();
        return c->ScreenCanvasSize();
    }
    if (!parent) {
        SyncAt(false, {0, 0});
        return sizeDelta;
    }
    // The parent's rectangle as GetRect() gives it, from the size the pass found for it.
    SyncAt(true, Reference(parent->RectOfSize(parentSize), anchorMin, anchorMax, pivot));
    // Has to stay the same formula as in Size(), or the pass and the accessors would disagree.
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

// Compares the local position with the one last written to see who moved. With reference 50 and
// anchored position 10 it writes 60. If other code then sets 80, the anchored position becomes 30.
// If the reference moves to 70 instead, the position still equals 60, so the anchored position
// stays 10 and 80 is written.
void RectTransform::SyncAt(bool hasParent, glm::vec2 reference) {
    Transform& t = GetTransform();
    const glm::vec3 local = t.LocalPosition();
    if (!hasParent) {
        // Nothing to anchor to (a world canvas placed in the scene): the Transform decides.
        anchoredPosition = written_ = glm::vec2(local);
        synced_ = true;
        return;
    }
    // Someone else moved the object since the last sync: its place is the new truth.
    if (synced_ && glm::vec2(local) != written_) anchoredPosition = glm::vec2(local) - reference;
    const glm::vec2 wanted = reference + anchoredPosition;
    // Writes only on a real difference or the first time, and leaves z as it was.
    if (!synced_ || wanted != glm::vec2(local)) t.SetLocalPosition({wanted, local.z});
    written_ = wanted;
    synced_ = true;
}

// Parents go first because a world position depends on theirs. The climb ends at the first parent
// object without a rectangle.
void RectTransform::SyncChain() {
    if (RectTransform* parent = ParentRect()) parent->SyncChain();
    Sync();
}

glm::vec2 RectTransform::AnchoredPosition() {
    Sync();
    return anchoredPosition;
}

// The first Sync takes in any outside move. Without it the second one would find that move and
// overwrite p with it.
void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    Sync();
    anchoredPosition = p;
    Sync();
}

void RectTransform::SetSizeDelta(glm::vec2 s) {
    // An outside move has to be turned into an anchored position while the old values still hold;
    // the setters below do the same.
    Sync();
    sizeDelta = s;
    Sync();
}

void RectTransform::SetAnchorMin(glm::vec2 a) {
    Sync();
    anchorMin = a;
    Sync();
}

void RectTransform::SetAnchorMax(glm::vec2 a) {
    Sync();
    anchorMax = a;
    Sync();
}

void RectTransform::SetPivot(glm::vec2 p) {
    // With spread anchors the reference point depends on the pivot, so a move taken in after the
    // change would be measured from the wrong point.
    Sync();
    pivot = p;
    Sync();
}

glm::vec2 RectTransform::OffsetMin() {
    Sync();
    return anchoredPosition - sizeDelta * pivot;
}

glm::vec2 RectTransform::OffsetMax() {
    Sync();
    return anchoredPosition + sizeDelta * (glm::vec2(1) - pivot);
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    // OffsetMin() has already synced, so no separate call is needed before the change. Moving the
    // left offset from -50 to -70 with size 100 and a centred pivot gives size 120 and a shift of
    // -10, which leaves the right offset at 50.
    const glm::vec2 change = offset - OffsetMin();
    sizeDelta -= change;
    anchoredPosition += change * (glm::vec2(1) - pivot);
    Sync();
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    // The mirror case: the lower-left offset stays where it is, since the position shifts by the
    // pivot's share of the change.
    const glm::vec2 change = offset - OffsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
    Sync();
}

void RectTransform::SetWidth(float width) {
    Sync();
    const RectTransform* parent = ParentRect();
    // The part of the width that the anchors already give is taken off: 300 wanted under a parent
    // 400 wide with anchors 0 to 1 gives a size delta of -100.
    const float anchorSpan = parent ? parent->Size().x * (anchorMax.x - anchorMin.x) : 0;
    sizeDelta.x = width - anchorSpan;
    Sync();
}

void RectTransform::SetHeight(float height) {
    Sync();
    const RectTransform* parent = ParentRect();
    const float anchorSpan = parent ? parent->Size().y * (anchorMax.y - anchorMin.y) : 0;
    sizeDelta.y = height - anchorSpan;
    Sync();
}

bool RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 anchored) {
    // The fields alone are not enough: after an outside move they still hold the old values, and
    // the object has to be put back.
    const bool inStep = synced_ && glm::vec2(GetTransform().LocalPosition()) == written_;
    if (inStep && anchorMin == anchor && anchorMax == anchor && sizeDelta == size &&
        anchoredPosition == anchored)
        return false;
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    // Its first Sync may take in an outside move, but the given position then replaces it.
    SetAnchoredPosition(anchored);
    return true;
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) {
    // Without this, a parent changed since the last layout would give outdated corners.
    SyncChain();
    const Rect r = GetRect();
    const Transform& t = GetTransform();
    corners[0] = t.TransformPoint({r.x, r.y, 0});
    corners[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

void RectTransform::GetScreenCorners(glm::vec2 corners[4]) {
    glm::vec3 world[4];
    GetWorldCorners(world);
    const Canvas* canvas = RootCanvas();
    // Without a canvas the world x and y are used as screen coordinates.
    const glm::mat4 toScreen = canvas ? canvas->WorldToScreen() : glm::mat4(1);
    for (int i = 0; i < 4; ++i)
        corners[i] = glm::vec2(toScreen * glm::vec4(world[i], 1));
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) {
    SyncChain();
    const Canvas* canvas = RootCanvas();
    // With z = 0 the third column drops out, so the first two columns form A and the fourth is b.
    const glm::mat4 m = (canvas ? canvas->WorldToScreen() : glm::mat4(1)) * GetTransform().LocalToWorld();
    // screen = A * local + b for points of the rectangle's plane (z = 0); solve for local.
    const glm::mat2 a{glm::vec2(m[0]), glm::vec2(m[1])};
    const float det = glm::determinant(a);
    // A flattened or edge-on rectangle has no inverse; local is left untouched.
    if (std::abs(det) < 1e-12f) return false;
    local = glm::inverse(a) * (screen - glm::vec2(m[3]));
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) {
    glm::vec2 local;
    // The order matters: local is only set once the first call succeeds.
    return ScreenPointToLocal(screen, local) && GetRect().Contains(local);
}

} // namespace rg
