/*
 * Owns the game's SDL window and its renderer, turns SDL's events into actions, and paces the
 * frames. Open creates the window, then the SDL renderer, then the backend that draws through it;
 * the destructor undoes this in reverse. PumpEvents runs down the event queue and carries out what
 * SdlInput makes of each event, keeping the runtime's screen size in step with the drawable size.
 * FramePacer stands apart and works from the time of its last frame.
 */
#include "runtime/platform/game_window.hpp"

#include <chrono>
#include <ctime>

#include "runtime/internal/sdl_backend.hpp"
#include "runtime/internal/sdl_input.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/runtime.hpp"

namespace rg {
namespace {

// The window's drawing: the shared SDL drawing, shown when the frame is done.
class WindowBackend final : public SdlBackend {
public:
    WindowBackend(Runtime& runtime, SDL_Renderer* renderer) : SdlBackend(runtime, renderer, true) {}
    void Present() override { SDL_RenderPresent(GetRenderer()); }
};

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

GameWindow::GameWindow(Runtime& runtime) : runtime_(runtime), input_(std::make_unique<SdlInput>()) {}

GameWindow::~GameWindow() {
    // The renderer's textures belong to this SDL renderer: the backend goes first.
    if (Renderer* r = runtime_.FindService<Renderer>()) r->SetBackend(nullptr);
    // Each part may be missing after a failed Open, hence the tests; the renderer draws to the
    // window and goes before it.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::Open(const WindowOptions& options, std::string& error) {
    options_ = options;
    SdlInput::DisableEmulation();
    // SDL reads this hint while video starts, so it has to be set before SDL_InitSubSystem.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return error = SDL_GetError(), false;
    videoInitialised_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.size.x, options.size.y, flags);
    if (!window_) return error = SDL_GetError(), false;
    fullscreen_ = options.fullscreen;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return error = SDL_GetError(), false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The game keeps the screen awake while it runs; text input waits for a text field.
    SDL_DisableScreenSaver();
    SDL_StopTextInput();
    runtime_.Service<Renderer>().SetBackend(std::make_unique<WindowBackend>(runtime_, renderer_));
    SyncScreenSize();
    return true;
}

// In pixels: with high DPI allowed, this can be larger than the window size SDL_GetWindowSize
// reports.
glm::ivec2 GameWindow::DrawableSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

void GameWindow::SyncScreenSize() {
    runtime_.SetScreenSize(DrawableSize());
}

void GameWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SyncScreenSize();
}

std::filesystem::path GameWindow::TakeScreenshot() {
    std::filesystem::path folder =
        options_.screenshotFolder.empty() ? runtime_.DataFolder() / "screenshots" : options_.screenshotFolder;
    // The counter keeps two shots within one second from sharing a name.
    std::filesystem::path file =
        folder / ("riftguard-" + TimeStamp() + "-" + std::to_string(++screenshotCount_) + ".png");
    runtime_.Service<Renderer>().RequestCapture(file.string());
    runtime_.Log().Info("Screenshot: " + file.string());
    return file;
}

bool GameWindow::PumpEvents() {
    Input& input = runtime_.GetInput();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (input_->Handle(e, input, runtime_.ScreenSize(), {w, h})) {
        case WindowAction::Quit:
            // Quitting leaves the loop at once: events still queued are not handled, and text
            // input is not synced.
            runtime_.RunQuitHooks();
            return false;
        case WindowAction::EnterBackground:
            // Going to the background runs the same hooks, but the game goes on, so they can run
            // more than once.
            runtime_.RunQuitHooks();
            break;
        case WindowAction::Resized:
            SyncScreenSize();
            // Later events of this same loop are handled with the new window size.
            SDL_GetWindowSize(window_, &w, &h);
            break;
        case WindowAction::ToggleFullscreen:
            ToggleFullscreen();
            break;
        case WindowAction::Screenshot:
            TakeScreenshot();
            break;
        case WindowAction::None:
            break;
        }
    }
    input_->SyncTextInput(input);
    if (runtime_.ScreenNeverSleeps()) SDL_DisableScreenSaver();
    return true;
}

FramePacer::FramePacer() : last_(SDL_GetPerformanceCounter()), frequency_(SDL_GetPerformanceFrequency()) {}

// Waits until 1/fps seconds have passed since the last call and returns the time that really
// passed. At 60 fps the target is 16.67 ms: it sleeps in 1 ms steps up to about 14.67 ms and spins
// through the rest. With fps at 0 or below it does not wait.
double FramePacer::Next(int fps) {
    const double target = fps > 0 ? 1.0 / fps : 0.0;
    auto elapsed = [&] { return double(SDL_GetPerformanceCounter() - last_) / double(frequency_); };
    // Sleep most of the wait, then spin the last millisecond for an even rhythm.
    while (elapsed() + 0.002 < target)
        SDL_Delay(1);
    while (elapsed() < target) {
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    const double dt = double(now - last_) / double(frequency_);
    last_ = now;
    return dt;
}

} // namespace rg
