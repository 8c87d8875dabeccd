#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/input.hpp"
#include "runtime/subsystem.hpp"
#include "runtime/ui/ui_tree.hpp"

namespace rg {

class Canvas;
class CanvasGroup;
class Component;
class InputField;
class PointerHandler;
class Runtime;
class SceneObject;
struct PointerEvent;
struct Touch;

// The UI's side of input (runtime.Service<UiEvents>(), made by the first canvas).
//
// It runs in step 1 of the frame, right after the input is taken: it brings every
// canvas's layout up to date, then hands this frame's touches (on a desktop the left
// mouse button is finger 0) to the UI: a touch that begins on the UI presses the nearest
// button, toggle, slider or text field above the object the ray cast hit; moving drags a
// slider or a scroll view; the release clicks when it is still over what was pressed and
// nothing was dragged. The mouse wheel scrolls the scroll view under the pointer; the
// focused text field takes the typed text, Backspace and Return. So clicks and value
// changes reach their listeners before any component's Update of the same frame.
//
// A press that begins on the UI belongs to the UI: PressBeganOnUI tells the game's input
// code to leave that finger alone, from its Began frame through its Ended frame.
class UiEvents final : public Subsystem {
public:
    explicit UiEvents(Runtime& runtime);
    ~UiEvents() override;

    void BeginFrame() override;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    void UpdateLayout();

    // The UI ray cast: every ray-cast target under a screen point on the active canvases,
    // top-most first (screen canvases by sorting order, then world canvases); false when
    // nothing was hit. Canvas groups that do not block ray casts let rays through.
    bool Raycast(glm::vec2 screenPoint, std::vector<UiHit>& hits);
    bool IsPointerOverUI(glm::vec2 screenPoint);
    bool PressBeganOnUI(int fingerId) const;

    InputField* FocusedField() const { return focused_; }
    // Focuses a text field (null: none); text input is on while one has focus.
    void SetFocus(InputField* field);

    // A handler is going away: no press refers to it any more.
    void Forget(Component* component);

    // The live (active and enabled) canvas groups, which say so when they come and go.
    void AddGroup(const CanvasGroup* group);
    void RemoveGroup(const CanvasGroup* group);
    // Whether a live canvas group on `object` or above it is not interactable. Asked by
    // every control every frame: it looks only at such groups, not at every object above.
    bool GroupForbids(const SceneObject& object) const;

    // Pixels a finger must move before a press becomes a drag.
    float dragThreshold = 10;

private:
    struct Press {
        int fingerId = 0;
        glm::vec2 pressPosition{0}, lastPosition{0};
        bool onUi = false;
        Component* target = nullptr; // the press handler (button, toggle, slider, text field)
        Component* drag = nullptr;   // the drag handler (slider, scroll view)
        bool dragging = false;
        bool clickable = true;
        bool inside = true;
    };

    void Began(const Touch& touch);
    void Moved(Press& press, const Touch& touch);
    void Ended(Press& press, const Touch& touch);
    void Scroll(float wheel);
    PointerEvent EventFor(const Press& press, glm::vec2 position) const;
    // The component above `hit` that handles presses, drags or the wheel.
    Component* FindHandler(const std::vector<UiHit>& hits, bool (PointerHandler::*wants)() const);
    bool StillOver(glm::vec2 position, Component* target);
    Press* FindPress(int fingerId);

    Runtime& runtime_;
    std::vector<Canvas*> canvases_;
    std::vector<const CanvasGroup*> groups_;
    std::vector<Press> presses_;
    std::vector<Press> endedThisFrame_;
    // Kept from frame to frame, so that a steady frame does not touch the heap.
    std::vector<UiHit> hits_, found_, overHits_;
    std::vector<std::pair<int64_t, size_t>> order_;
    std::vector<Touch> touches_;
    InputField* focused_ = nullptr;
};

} // namespace rg
