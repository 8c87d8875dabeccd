#pragma once
#include <string>

#include <glm/glm.hpp>

#include "runtime/ui/canvas.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_events.hpp"
#include "runtime_fixture.hpp"

// A screen canvas at 1920x1080 (scale 1, so canvas units are screen pixels) and helpers
// to build rectangles under it and to touch the screen.
class UiTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        runtime->SetScreenSize({1920, 1080});
        canvasObject = Make("Canvas");
        canvasObject->AddComponent<rg::RectTransform>();
        canvas = canvasObject->AddComponent<rg::Canvas>();
    }

    // A child rectangle placed by its lower-left corner and size in a full-screen canvas
    // (anchors and pivot at the parent's lower left).
    rg::SceneObject* Box(rg::SceneObject* parent, const std::string& name, glm::vec2 lowerLeft,
                         glm::vec2 size) {
        rg::SceneObject* o = Make(name);
        o->GetTransform().SetParent(&parent->GetTransform(), false);
        auto* r = o->AddComponent<rg::RectTransform>();
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({0, 0});
        r->SetPivot({0, 0});
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(lowerLeft);
        return o;
    }
    rg::SceneObject* Box(const std::string& name, glm::vec2 lowerLeft, glm::vec2 size) {
        return Box(canvasObject, name, lowerLeft, size);
    }

    rg::Input& In() { return runtime->GetInput(); }
    rg::UiEvents& Events() { return runtime->Service<rg::UiEvents>(); }
    void Down(glm::vec2 p, int finger = 0) {
        In().FingerDown(finger, p);
        Frames(1);
    }
    void Move(glm::vec2 p, int finger = 0) {
        In().FingerMove(finger, p);
        Frames(1);
    }
    void Up(glm::vec2 p, int finger = 0) {
        In().FingerUp(finger, p);
        Frames(1);
    }
    void Tap(glm::vec2 p) {
        Down(p);
        Up(p);
    }

    rg::SceneObject* canvasObject = nullptr;
    rg::Canvas* canvas = nullptr;
};
