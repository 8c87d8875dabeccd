/*
 * Turns each frame's touches and wheel into calls on UI components and hands typed text to the
 * focused field. BeginFrame sends each touch by its phase to Began, Moved or Ended, which share
 * presses_, a list with one Press for each finger that is down. They ray-cast into hits_ and let
 * FindHandler pick the component to call. Handlers and listeners can call back in here and change
 * a press or the focus, so the press is looked up again by finger after such a call.
 */
#include "runtime/ui/ui_events.hpp"

#include <algorithm>

#include "runtime/input.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/canvas_group.hpp"
#include "runtime/ui/input_field.hpp"
#include "runtime/ui/pointer_handler.hpp"

namespace rg {

UiEvents::UiEvents(Runtime& runtime) : runtime_(runtime) {}

UiEvents::~UiEvents() = default;

void UiEvents::AddCanvas(Canvas* canvas) {
    // A second add keeps the first position, by which Raycast breaks ties between equal sort keys.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiEvents::RemoveCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

void UiEvents::AddGroup(const CanvasGroup* group) {
    if (std::find(groups_.begin(), groups_.end(), group) == groups_.end()) groups_.push_back(group);
}

void UiEvents::RemoveGroup(const CanvasGroup* group) {
    std::erase(groups_, group);
}

bool UiEvents::GroupForbids(const SceneObject& object) const {
    for (const CanvasGroup* g : groups_) {
        if (g->interactable) continue;
        for (const SceneObject* o = &object; o; o = o->Parent())
            if (o == &g->Object()) return true;
    }
    return false;
}

void UiEvents::UpdateLayout() {
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (canvases_[i]->IsRoot()) canvases_[i]->UpdateLayout();
}

bool UiEvents::Raycast(glm::vec2 screenPoint, std::vector<UiHit>& hits) {
    hits.clear();
    // Top-most canvas first: screen canvases over world ones, higher sort keys over lower,
    // and of equal keys the one drawn later (added later).
    order_.clear();
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (canvases_[i]->IsActiveAndEnabled() && canvases_[i]->IsRoot())
            order_.push_back({canvases_[i]->SortKey(), i});
    // With keys 5, 0 and 5 at indices 0, 1 and 2 the order becomes 2, 0, 1. Comparing the index as
    // well leaves no two entries equal, which matters because std::sort is not stable.
    std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    for (const auto& [key, index] : order_) {
        canvases_[index]->Raycast(screenPoint, found_);
        hits.insert(hits.end(), found_.begin(), found_.end());
    }
    return !hits.empty();
}

// Fills its own buffer, so a listener that asks this in the middle of a press leaves hits_ alone.
bool UiEvents::IsPointerOverUI(glm::vec2 screenPoint) {
    return Raycast(screenPoint, overHits_);
}

bool UiEvents::PressBeganOnUI(int fingerId) const {
    for (const Press& p : presses_)
        if (p.fingerId == fingerId) return p.onUi;
    // A finger lifted this frame is already out of presses_. Live presses are searched first, so a
    // finger that came down again is answered for its new press.
    for (const Press& p : endedThisFrame_)
        if (p.fingerId == fingerId) return p.onUi;
    return false;
}

void UiEvents::SetFocus(InputField* field) {
    if (field == focused_) return;
    InputField* previous = focused_;
    // Switched before onEndEdit runs, so a listener sees the new focus and may call SetFocus
    // itself without ending the same edit twice.
    focused_ = field;
    runtime_.GetInput().SetTextInputActive(field != nullptr);
    if (previous) previous->onEndEdit.Invoke(previous->text);
}

// The press itself stays, with null handlers, so PressBeganOnUI keeps its answer until the finger
// lifts. The component must still be alive here: if it has the focus, its onEndEdit is invoked.
void UiEvents::Forget(Component* c) {
    for (Press& p : presses_) {
        if (p.target == c) p.target = nullptr;
        if (p.drag == c) p.drag = nullptr, p.dragging = false;
    }
    if (focused_ == c) SetFocus(nullptr);
}

UiEvents::Press* UiEvents::FindPress(int fingerId) {
    for (Press& p : presses_)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

PointerEvent UiEvents::EventFor(const Press& press, glm::vec2 position) const {
    PointerEvent e;
    e.fingerId = press.fingerId;
    e.position = position;
    e.pressPosition = press.pressPosition;
    e.delta = position - press.lastPosition;
    return e;
}

// Only the top-most hit counts: its object and then its parents up to the canvas are asked,
// nearest first. An image lying over a button in another branch therefore keeps the press from it.
// Disabled handlers, and those that answer false to `wants`, are passed over for one higher up.
Component* UiEvents::FindHandler(const std::vector<UiHit>& hits, bool (PointerHandler::*wants)() const) {
    if (hits.empty()) return nullptr;
    for (SceneObject* o = hits.front().object; o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->IsActiveAndEnabled() && (h->*wants)()) return c.get();
        }
        if (o == &hits.front().canvas->Object()) break;
    }
    return nullptr;
}

bool UiEvents::StillOver(glm::vec2 position, Component* target) {
    Raycast(position, hits_);
    return target && FindHandler(hits_, &PointerHandler::HandlesPress) == target;
}

void UiEvents::BeginFrame() {
    endedThisFrame_.clear();
    UpdateLayout();
    Input& input = runtime_.GetInput();
    // Touches are copied (into a buffer kept from frame to frame): listeners may change
    // anything, the input included.
    touches_.assign(input.Touches().begin(), input.Touches().end());
    for (const Touch& t : touches_) {
        Press* press = FindPress(t.fingerId);
        if (t.phase == TouchPhase::Began) {
            // A finger can begin again while its old press is still listed. That press is closed
            // first, without a click because the phase is not Ended, so FindPress has one match
            // per finger.
            if (press) Ended(*press, t);
            Began(t);
        } else if (press && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)) {
            Ended(*press, t);
        } else if (press) {
            Moved(*press, t);
        }
    }
    if (input.WheelThisFrame() != 0) Scroll(input.WheelThisFrame());
    // Typing comes last, so the text goes to the field that has the focus after this frame's
    // touches.
    if (focused_) focused_->ProcessTyping(input);
}

void UiEvents::Began(const Touch& touch) {
    Press p;
    p.fingerId = touch.fingerId;
    p.pressPosition = p.lastPosition = touch.position;
    Raycast(touch.position, hits_);
    p.onUi = !hits_.empty();
    p.target = FindHandler(hits_, &PointerHandler::HandlesPress);
    p.drag = FindHandler(hits_, &PointerHandler::HandlesDrag);
    // Listed before any handler runs, so that Forget can clear its pointers.
    presses_.push_back(p);
    const int finger = p.fingerId;
    // A press anywhere but on the focused text field ends its editing.
    if (focused_ && p.target != focused_) SetFocus(nullptr);
    Press* press = FindPress(finger);
    if (press && press->target)
        dynamic_cast<PointerHandler*>(press->target)->OnPointerDown(EventFor(*press, touch.position));
    press = FindPress(finger);
    if (press && press->drag && !dynamic_cast<PointerHandler*>(press->drag)->UsesDragThreshold()) {
        press->dragging = true;
        dynamic_cast<PointerHandler*>(press->drag)->OnBeginDrag(EventFor(*press, touch.position));
    }
}

void UiEvents::Moved(Press& pressIn, const Touch& touch) {
    const int finger = pressIn.fingerId;
    Press* press = &pressIn;
    // With the default threshold of 10, a press at (100, 100) that moves to (106, 108) has gone
    // exactly 10 and starts the drag.
    if (press->drag && !press->dragging &&
        glm::length(touch.position - press->pressPosition) >= dragThreshold) {
        press->dragging = true;
        // Dragging a scroll view over a button takes the press away from the button.
        if (press->target && press->target != press->drag) {
            // Stays false for the rest of the press, so moving back over the target neither sends
            // OnPointerInside nor clicks.
            press->clickable = false;
            dynamic_cast<PointerHandler*>(press->target)->OnPointerInside(false);
        }
        if ((press = FindPress(finger)) && press->drag)
            dynamic_cast<PointerHandler*>(press->drag)->OnBeginDrag(EventFor(*press, touch.position));
    }
    press = FindPress(finger);
    // The frame that starts a drag sends OnDrag too, with the same delta as OnBeginDrag, since
    // lastPosition advances only at the end of this method.
    if (press && press->dragging && press->drag && touch.position != press->lastPosition)
        dynamic_cast<PointerHandler*>(press->drag)->OnDrag(EventFor(*press, touch.position));
    press = FindPress(finger);
    if (press && press->target && press->clickable) {
        const bool inside = StillOver(touch.position, press->target);
        press = FindPress(finger);
        if (press && press->target && inside != press->inside) {
            press->inside = inside;
            dynamic_cast<PointerHandler*>(press->target)->OnPointerInside(inside);
        }
    }
    if ((press = FindPress(finger))) press->lastPosition = touch.position;
}

void UiEvents::Ended(Press& pressIn, const Touch& touch) {
    const int finger = pressIn.fingerId;
    Press* press = &pressIn;
    // A finger can move and lift between two frames: the drag goes to where it lifted.
    if (press->dragging && press->drag && touch.position != press->lastPosition)
        dynamic_cast<PointerHandler*>(press->drag)->OnDrag(EventFor(*press, touch.position));
    press = FindPress(finger);
    if (press && press->dragging && press->drag)
        dynamic_cast<PointerHandler*>(press->drag)->OnEndDrag(EventFor(*press, touch.position));
    press = FindPress(finger);
    if (press && press->target) {
        Component* target = press->target;
        // Decided before OnPointerUp, whose listeners may move or hide the target. The comparison
        // with `target` afterwards drops the click if Forget cleared it meanwhile.
        const bool click =
            touch.phase == TouchPhase::Ended && press->clickable && StillOver(touch.position, target);
        const PointerEvent e = EventFor(*press, touch.position);
        dynamic_cast<PointerHandler*>(target)->OnPointerUp(e);
        press = FindPress(finger);
        if (click && press && press->target == target)
            dynamic_cast<PointerHandler*>(target)->OnPointerClick(e);
    }
    press = FindPress(finger);
    if (!press) return;
    // The press leaves presses_ only after its last handler has run, so Forget can reach it until
    // then. It is copied first because erase overwrites or ends its slot.
    endedThisFrame_.push_back(*press);
    presses_.erase(presses_.begin() + (press - presses_.data()));
}

void UiEvents::Scroll(float wheel) {
    const glm::vec2 at = runtime_.GetInput().PointerPosition();
    Raycast(at, hits_);
    if (Component* c = FindHandler(hits_, &PointerHandler::HandlesScroll)) {
        PointerEvent e;
        e.position = at;
        e.pressPosition = at;
        e.wheel = wheel;
        dynamic_cast<PointerHandler*>(c)->OnScroll(e);
    }
}

} // namespace rg
