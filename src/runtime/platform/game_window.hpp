#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;
struct SDL_Renderer;

namespace rg {

class Runtime;
class SdlInput;

struct WindowOptions {
    std::string title = "Riftguard";
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    // Where F12 screenshots go.
    std::filesystem::path screenshotFolder;
};

// The game's window: an SDL window and renderer that the runtime's Renderer draws into,
// the event pump that feeds the input, fullscreen on F11, screenshots on F12, and the
// quit and background events that run the runtime's quit hooks. Keeps the screen awake.
class GameWindow {
public:
    explicit GameWindow(Runtime& runtime);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False with the reason when no window can be opened (no display).
    bool Open(const WindowOptions& options, std::string& error);
    // Feeds the frame's events to the input; false once the program should end (the quit
    // hooks have then run).
    bool PumpEvents();
    void ToggleFullscreen();
    bool Fullscreen() const { return fullscreen_; }
    // Saves the next drawn frame; returns the file it will be written to.
    std::filesystem::path TakeScreenshot();
    glm::ivec2 DrawableSize() const;

private:
    void SyncScreenSize();

    Runtime& runtime_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlInput> input_;
    int screenshotCount_ = 0;
    bool fullscreen_ = false;
    bool videoInitialised_ = false;
};

// Real seconds between frames, waiting so that frames come at most `fps` times a second.
class FramePacer {
public:
    FramePacer();
    // Waits for the next frame's time and returns the real seconds since the last one.
    double Next(int fps);

private:
    uint64_t last_;
    uint64_t frequency_;
};

} // namespace rg
