#pragma once
#include <memory>
#include <string>

#include "runtime/render/camera.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime_fixture.hpp"

// A runtime with a 800x600 screen, a main camera at the origin showing 3 units above and
// below its centre (100 pixels per unit), and a renderer without a backend whose frames
// the tests collect with BuildFrame.
class RenderTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        runtime->SetScreenSize({800, 600});
        cameraObject = Make("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<rg::Camera>();
        camera->SetOrthographicSize(3);
        renderer = &runtime->Service<rg::Renderer>();
    }
    // A sprite over a whole 100x100 image: one world unit square, pivot in the middle.
    const rg::Sprite* Square(const std::string& image = "test/square.png") {
        auto s = std::make_unique<rg::Sprite>();
        s->image = image;
        s->rect = {0, 0, 100, 100};
        s->imageSize = {100, 100};
        return runtime->GetAssets().Add(image, std::move(s));
    }

    rg::SceneObject* cameraObject = nullptr;
    rg::Camera* camera = nullptr;
    rg::Renderer* renderer = nullptr;
};
