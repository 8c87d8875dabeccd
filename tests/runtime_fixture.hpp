/*
 * Ties one runtime's lifetime to one test: SetUp builds it, the test adds objects with Make and
 * advances time with Frames, and TearDown dismantles it. A derived SetUp has to call this one
 * before it touches runtime or scene.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "runtime/runtime.hpp"

// A fresh runtime per test with its own data folder and an empty scene to build into.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("riftguard-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        // A parameterised test's name contains a slash, which makes this path a level deeper, so
        // the parent is created too.
        std::filesystem::create_directories(dataDir);
        rg::RuntimeOptions o;
        o.dataFolder = dataDir;
        runtime = std::make_unique<rg::Runtime>(o);
        runtime->Log().SetEchoLevel(rg::LogLevel::Error);
        scene = runtime->CreateScene("Test");
    }
    void TearDown() override {
        runtime.reset();
        std::filesystem::remove_all(dataDir);
    }
    // Runs frames of exactly 1/60 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime->Frame(1.0 / 60.0);
    }
    rg::SceneObject* Make(const std::string& name) { return runtime->CreateObject(name, scene); }

    std::filesystem::path dataDir;
    std::unique_ptr<rg::Runtime> runtime;
    rg::Scene* scene = nullptr;
};
