/*
 * Starts a runtime with its own temporary data folder and an off-screen renderer, loads the
 * gallery scene and steps it at 60 frames a second. Drawing stays off except for the single frame
 * of a screenshot. A failed load only shows in a flag, which tests must check before they use the
 * scene.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "runtime/render/offscreen.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/runtime.hpp"

// The "UI Gallery" scene loaded headless at a screen size, drawn off-screen.
class GalleryRun {
public:
    explicit GalleryRun(glm::ivec2 screen) {
        // The process id and screen size keep parallel runs and differently sized ones apart.
        folder = std::filesystem::temp_directory_path() /
                 ("riftguard-gallery-" + std::to_string(::getpid()) + "-" + std::to_string(screen.x) + "x" +
                  std::to_string(screen.y));
        std::filesystem::create_directories(folder);
        rg::RuntimeOptions o;
        o.dataFolder = folder;
        o.memorySettings = true;
        runtime = std::make_unique<rg::Runtime>(o);
        runtime->Log().SetEchoLevel(rg::LogLevel::Error);
        runtime->SetScreenSize(screen);
        renderer = &runtime->Service<rg::Renderer>();
        renderer->SetBackend(rg::MakeOffscreenBackend(*runtime));
        renderer->SetDrawing(false);
        loaded = runtime->LoadSceneNow("UI Gallery") != nullptr;
    }
    ~GalleryRun() {
        // The runtime is destroyed before its data folder is deleted, so its shutdown can still
        // use the folder.
        runtime.reset();
        if (!keepFolder) std::filesystem::remove_all(folder);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime->Frame(1.0 / 60.0);
    }
    // Draws one frame into a PNG in the run's folder.
    std::string Shot(const std::string& name) {
        const std::string path = (folder / name).string();
        renderer->SetDrawing(true);
        // The request must come before the frame that fulfils it. The file goes with the folder
        // unless keepFolder is set.
        renderer->RequestCapture(path);
        Frames(1);
        renderer->SetDrawing(false);
        return path;
    }

    std::filesystem::path folder;
    std::unique_ptr<rg::Runtime> runtime;
    rg::Renderer* renderer = nullptr;
    bool loaded = false;
    bool keepFolder = false;
};
