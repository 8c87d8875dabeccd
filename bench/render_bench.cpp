// Drawing sprites in software: the same sprites drawn through the project (collect,
// sort, the SDL backend, into the off-screen surface a screenshot uses) and through plain
// SDL calls on an identical software renderer, in one run, with the ratio of the two.
// Upright and mirrored sprites are the game's walkers; turned ones its bullets and props.
// Also the cost of collecting and sorting alone.
#include <chrono>
#include <cmath>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "runtime/render/camera.hpp"
#include "runtime/render/offscreen.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"
#include "steady_state.hpp"

namespace {

enum Pose { Upright, Turned, Mirrored };
const char* const kPoseNames[] = {"upright", "turned", "mirrored"};
constexpr const char* kSprite = "sprites/demo/guard#Walk_1";

// `count` guards over the view at positions between pixels (as moving sprites are), all in
// one pose, drawn white and opaque so that both sides copy without colour changes.
struct SpriteField {
    SpriteField(int count, Pose pose, bool draw) : runtime(Options()) {
        runtime.SetScreenSize({1280, 720});
        runtime.Log().SetEchoLevel(rg::LogLevel::Error);
        scene = runtime.CreateScene("Bench");
        auto* cam = runtime.CreateObject("Camera", scene);
        cam->GetTransform().SetPosition({0, 0, -10});
        cam->AddComponent<rg::Camera>()->SetOrthographicSize(3.6f);
        sprite = runtime.GetAssets().Get<rg::Sprite>(kSprite);
        for (int i = 0; i < count; ++i) {
            auto* o = runtime.CreateObject("S", scene);
            o->GetTransform().SetPosition(
                {float(i % 50) * 0.251f - 6.13f, float(i / 50 % 40) * 0.173f - 3.37f, 0});
            o->GetTransform().SetEulerAngles(
                {0, pose == Mirrored ? 180.0f : 0.0f, pose == Turned ? float(i % 17 + 1) * 10 : 0.0f});
            o->AddComponent<rg::SpriteRenderer>()->SetSprite(sprite);
            objects.push_back(o);
        }
        rg::Renderer& renderer = runtime.Service<rg::Renderer>();
        if (draw) renderer.SetBackend(rg::MakeOffscreenBackend(runtime));
        for (int i = 0; i < 10; ++i)
            runtime.Frame(1.0 / 60.0); // textures, caches, scratch buffers
    }
    static rg::RuntimeOptions Options() {
        rg::RuntimeOptions o;
        o.memorySettings = true;
        return o;
    }
    rg::Runtime runtime;
    rg::Scene* scene = nullptr;
    const rg::Sprite* sprite = nullptr;
    std::vector<rg::SceneObject*> objects;
};

// The same sprites with plain SDL: one software renderer over a surface of the same size,
// the sheet's texture, and per sprite the copy a programmer would write by hand.
class RawSdl {
public:
    RawSdl(SpriteField& field, Pose pose) : pose_(pose) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        std::string bytes;
        field.runtime.GetAssets().ReadText(field.sprite->image, bytes);
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        SDL_Surface* png = IMG_LoadPNG_RW(rw);
        SDL_RWclose(rw);
        // In the target's pixel format, as the project makes its textures.
        SDL_Surface* image = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(png);
        texture_ = SDL_CreateTextureFromSurface(renderer_, image);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        SDL_FreeSurface(image);
        const glm::ivec4 r = field.sprite->rect;
        src_ = {r.x, r.y, r.z, r.w};
        rg::Camera* camera = rg::Camera::Main(field.runtime);
        const glm::vec2 pixels = field.sprite->SizeInUnits() * camera->PixelsPerUnit();
        const glm::vec2 pivot = field.sprite->pivot;
        for (rg::SceneObject* o : field.objects) {
            const glm::vec2 at(camera->WorldToScreenPoint(o->GetTransform().Position()));
            // SDL counts y from the top; the pivot sits at the object's position.
            const float left = at.x - pivot.x * pixels.x, top = 720 - at.y - (1 - pivot.y) * pixels.y;
            dst_.push_back({left, top, pixels.x, pixels.y});
            angle_.push_back(-double(o->GetTransform().EulerAngles().z));
            pivot_.push_back({pivot.x * pixels.x, (1 - pivot.y) * pixels.y});
        }
    }
    ~RawSdl() {
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void Draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (size_t i = 0; i < dst_.size(); ++i)
            switch (pose_) {
            case Upright:
                SDL_RenderCopyF(renderer_, texture_, &src_, &dst_[i]);
                break;
            case Turned:
                SDL_RenderCopyExF(renderer_, texture_, &src_, &dst_[i], angle_[i], &pivot_[i], SDL_FLIP_NONE);
                break;
            case Mirrored:
                SDL_RenderCopyExF(renderer_, texture_, &src_, &dst_[i], 0, nullptr, SDL_FLIP_HORIZONTAL);
                break;
            }
        SDL_RenderFlush(renderer_);
    }

private:
    Pose pose_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Rect src_{};
    std::vector<SDL_FRect> dst_;
    std::vector<double> angle_;
    std::vector<SDL_FPoint> pivot_;
};

using Clock = std::chrono::steady_clock;

// One iteration draws a whole frame both ways; the counters give each side's cost per
// frame and project / raw. Heap allocations are those of both sides together.
void BM_SpritesProjectVsRawSdl(benchmark::State& state) {
    const Pose pose = Pose(state.range(1));
    SpriteField field(int(state.range(0)), pose, true);
    RawSdl raw(field, pose);
    double project = 0, plain = 0;
    long long frames = 0, projectAllocs = 0;
    bench::MeasureSteadyState(state, {.warmup = 10}, [&] {
        const long long a0 = bench::Allocations();
        const auto t0 = Clock::now();
        field.runtime.Frame(1.0 / 60.0);
        const auto t1 = Clock::now();
        if (frames >= 10) projectAllocs += bench::Allocations() - a0;
        raw.Draw();
        const auto t2 = Clock::now();
        if (++frames > 10) { // past the warm-up
            project += std::chrono::duration<double, std::milli>(t1 - t0).count();
            plain += std::chrono::duration<double, std::milli>(t2 - t1).count();
        }
    });
    const double n = double(std::max(1LL, frames - 10));
    state.counters["project_ms"] = project / n;
    state.counters["raw_sdl_ms"] = plain / n;
    state.counters["project_allocs"] = double(projectAllocs) / n;
    state.counters["ratio"] = plain > 0 ? project / plain : 0;
    state.counters["sprites"] = double(state.range(0));
    state.SetLabel(kPoseNames[pose]);
}

// Collecting, projecting and sorting only: what the renderer adds before any backend.
void BM_CollectAndSort(benchmark::State& state) {
    SpriteField field(int(state.range(0)), Upright, false);
    rg::Renderer& renderer = field.runtime.Service<rg::Renderer>();
    bench::MeasureSteadyState(state, {.warmup = 10},
                              [&] { benchmark::DoNotOptimize(renderer.BuildFrame().Vertices().data()); });
}

} // namespace

BENCHMARK(BM_SpritesProjectVsRawSdl)
    ->ArgNames({"sprites", "pose"})
    ->ArgsProduct({{1000}, {Upright, Turned, Mirrored}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectAndSort)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
