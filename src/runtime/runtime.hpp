#pragma once
// The run: rg::Runtime and the accessors of the run going on.
//   RuntimeOptions            seed, data folder, content roots
//   Runtime                   the run, public side: single instances and the session, parts of
//                             the run, the frame, services, objects, lookups, scenes
//   Runtime, private side     the lifecycle, destroy queues and scene loads behind them
//   CurrentInstance / CurrentSession
// The definitions are split by job: runtime.cpp (making and ending a run, the frame,
// services), runtime_lifecycle.cpp (components coming alive and going, destroy queues, the
// busy stretches), runtime_objects.cpp (objects and lookups), scene_loading.cpp (scenes).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "runtime/assets.hpp"
#include "runtime/clock.hpp"
#include "runtime/files.hpp"
#include "runtime/input.hpp"
#include "runtime/instances.hpp"
#include "runtime/layers.hpp"
#include "runtime/log.hpp"
#include "runtime/random.hpp"
#include "runtime/scene.hpp"
#include "runtime/scene_object.hpp"
#include "runtime/scheduler.hpp"
#include "runtime/settings.hpp"
#include "runtime/subsystem.hpp"

namespace rg {

class Template;
class Pool;
class SceneIndex;
struct CopyContext;
SceneObject* CloneTree(Runtime& runtime, const SceneObject& source, CopyContext& ctx, bool prototype);
std::vector<std::string> CheckContent(Runtime& runtime);

struct RuntimeOptions {
    uint64_t seed = 12345;
    // Saves and settings; empty: DefaultDataFolder(). Tests pass a temporary folder.
    std::filesystem::path dataFolder;
    // Content roots searched in order; empty: the authored content/ folder and the
    // build's generated/ folder ($RIFTGUARD_CONTENT_DIR adds one in front).
    std::vector<std::filesystem::path> contentRoots;
    // No settings file is read or written (tests that need no persistence).
    bool memorySettings = false;
    // What the settings and the save slots are read and written through; null: the disk.
    std::shared_ptr<const FileSystem> files;
};

// Everything of one run of the game: scenes, clock, routines, input, assets, pools,
// settings, logger and random source. Tests make a fresh one per test.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of the run now going on: the most recently made one that still exists.
    // Null when there is none. Single instances and session state are reached through it.
    static Runtime* Current() { return live_.empty() ? nullptr : live_.back(); }
    // Single instances of managers and the game's session objects (see instances.hpp).
    Instances& GetInstances() { return instances_; }
    template <class T>
    T* Instance() const {
        return instances_.Get<T>();
    }
    template <class T>
    T& Session() {
        return instances_.Session<T>();
    }

    Clock& GetClock() { return clock_; }
    const Clock& GetClock() const { return clock_; }
    Random& GetRandom() { return random_; }
    Logger& Log() { return log_; }
    Scheduler& Routines() { return scheduler_; }
    Input& GetInput() { return input_; }
    Assets& GetAssets() { return *assets_; }
    Pool& GetPool() { return *pool_; }
    Settings& GetSettings() { return *settings_; }
    Layers& GetLayers() { return layers_; }
    const SceneIndex& GetSceneIndex() const { return *sceneIndex_; }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    const FileSystem& Files() const { return *files_; }

    // --- the frame ---
    // Input; fixed steps (FixedUpdate, then the services' FixedStep: physics and triggers);
    // Start; Update; routines; LateUpdate; Draw; end-of-frame routines; then the destroys,
    // unloads and loads asked for during the frame.
    void Frame(double realDeltaSeconds = 1.0 / 60.0);
    bool InFrame() const { return inFrame_; }
    // Inside a frame, a scene build or a lifecycle callback: destroys, unloads and loads asked
    // for then wait until it is over, so nothing is freed under a running callback.
    bool Busy() const { return inFrame_ || busyDepth_ > 0; }
    // The runtime's one instance of a platform service (physics world, renderer, audio...),
    // made on first use as T(Runtime&) and called by the frame as a Subsystem. Services are
    // destroyed after the scenes, so components may still reach them while torn down.
    template <class T>
    T& Service() {
        for (auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        services_.push_back(std::make_unique<T>(*this));
        T& t = static_cast<T&>(*services_.back());
        AddSubsystem(&t);
        return t;
    }
    template <class T>
    T* FindService() const {
        for (auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // Size of the screen (window or off-screen surface) in pixels; headless default 1280x720.
    glm::ivec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = glm::max(size, glm::ivec2(1)); }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool ScreenNeverSleeps() const { return neverSleep_; }
    void SetScreenNeverSleeps(bool v) { neverSleep_ = v; }
    // Hooks run when the program quits or is sent to the background (saving).
    void AddQuitHook(Component* owner, void (*hook)(Component&));
    void RemoveQuitHooks(Component* owner);
    void RunQuitHooks();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // --- objects ---
    // A new empty object at the root of `scene` (the active scene when null).
    SceneObject* CreateObject(const std::string& name, Scene* scene = nullptr);
    // An object of a template made in code: never active, never updated. Parent further
    // prototypes to it and hand the root to a Template (which then owns the tree).
    SceneObject* CreatePrototype(const std::string& name);
    // Builds the objects of a scene file's "objects" array (`file` names it in error lines)
    // as roots of `scene` (the active scene when null) and activates them, as a scene load
    // does. On any content error nothing is built: false, with the lines added to `errors`.
    bool LoadObjects(const nlohmann::json& objects, const std::string& file, Scene* scene,
                     std::vector<SceneObject*>& roots, std::vector<std::string>& errors);
    // A copy of the template, placed and activated (when its root is active).
    SceneObject* Instantiate(const Template& t, glm::vec3 position, glm::quat rotation,
                             Transform* parent = nullptr);
    SceneObject* Instantiate(const Template& t) { return Instantiate(t, {0, 0, 0}, {1, 0, 0, 0}); }
    // Destruction happens at the end of the frame.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(SceneObject* object);
    // First active object with the tag, in scene and hierarchy order.
    SceneObject* FindWithTag(const std::string& tag) const;
    void FindAllWithTag(const std::string& tag, std::vector<SceneObject*>& out) const;
    SceneObject* FindByName(const std::string& name) const;
    // Every live component of a type, in creation order.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const {
        for (Component* c : components_)
            if (c && c->IsActiveAndEnabled())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_)
            if (c && c->IsActiveAndEnabled())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    // --- scenes ---
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene* s) { activeScene_ = s; }
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Scene* FindScene(const std::string& name) const;
    // Loads at the end of this frame (at once outside a frame); false when the name is unknown.
    bool LoadScene(const std::string& nameOrPath, LoadMode mode = LoadMode::Single);
    // Loads now; errors are logged and give null.
    Scene* LoadSceneNow(const std::string& nameOrPath, LoadMode mode = LoadMode::Single);
    // Loads over the next frames; the returned record reports progress.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& nameOrPath,
                                              LoadMode mode = LoadMode::Single);
    // At once outside a frame; asked for inside one, at its end.
    void UnloadScene(Scene* scene);
    // An empty scene (tests build their fixtures into it).
    Scene* CreateScene(const std::string& name);
    // Content errors of the last load (file, object and field in each line).
    const std::vector<std::string>& LastLoadErrors() const { return lastLoadErrors_; }
    // Components that are enabled on active objects (the headless runner's summary).
    size_t LiveComponentCount() const;

private:
    // The runtime's own parts that build objects and drive their lifecycle.
    friend class SceneObject;
    friend class Component;
    friend class ContentLoader;
    friend struct AssetLoader<Template>;
    friend SceneObject* CloneTree(Runtime&, const SceneObject&, struct CopyContext&, bool);
    friend std::vector<std::string> CheckContent(Runtime&);

    // Destroys, unloads and loads asked for while one is alive wait until the last one ends.
    class BusyScope {
    public:
        explicit BusyScope(Runtime& r) : runtime_(r) { runtime_.EnterBusy(); }
        ~BusyScope() { runtime_.LeaveBusy(); }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        Runtime& runtime_;
    };

    // A scene load asked for and not finished. One asked for inside a frame or a busy stretch
    // runs whole when it is over; an asynchronous one does one stage a frame, and its progress
    // is the part of the stages done.
    struct PendingLoad {
        enum class Stage { Whole, ReadFile, BuildObjects, Activate };
        static constexpr int kAsyncStages = 3;
        std::string name;
        LoadMode mode = LoadMode::Single;
        Stage stage = Stage::Whole;
        std::shared_ptr<AsyncLoad> progress;
        std::string path;
        nlohmann::json document;
        std::unique_ptr<Scene> built; // objects made, not yet active
    };
    struct QuitHook {
        Component* owner;
        void (*hook)(Component&);
    };

    // runtime.cpp
    void AddSubsystem(Subsystem* s) { subsystems_.push_back(s); }
    void RunStarts();
    void CompactComponents();
    // runtime_lifecycle.cpp
    void RegisterComponent(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void QueueStart(Component* c);
    void RefreshActivation(SceneObject* object);
    void ProcessDestroyQueue();
    void DestroyNow(SceneObject* object);
    void DestroyComponentNow(Component* c);
    void UnregisterTree(SceneObject* object);
    // Destroys at once; only for objects that are not running (loaders, checker, teardown).
    void DestroyImmediate(SceneObject* object);
    void EnterBusy();
    void LeaveBusy();
    void RunDeferred();
    // runtime_objects.cpp
    SceneObject* NewObject(const std::string& name, Scene* scene, bool prototype);
    void AttachRoot(SceneObject* object, Scene* scene);
    void DetachRoot(SceneObject* object);
    // scene_loading.cpp
    std::string ResolveScene(const std::string& nameOrPath);
    std::string SceneNameOf(const std::string& path, const nlohmann::json& document) const;
    bool ReadSceneFile(const std::string& path, nlohmann::json& document);
    std::unique_ptr<Scene> BuildObjects(const std::string& path, const nlohmann::json& document);
    Scene* ActivateScene(std::unique_ptr<Scene> scene, LoadMode mode);
    Scene* LoadWhole(const std::string& nameOrPath, LoadMode mode);
    void ProcessLoads();
    void AdvanceAsyncLoad(PendingLoad& load);
    void DropPendingLoads();
    void UnloadAllBut(Scene* keep);
    void UnloadSceneNow(Scene* scene);

    static inline std::vector<Runtime*> live_; // in the order they were made

    RuntimeOptions options_;
    Logger log_;
    Instances instances_;
    Clock clock_;
    Random random_;
    Scheduler scheduler_;
    Input input_;
    Layers layers_;
    std::filesystem::path dataFolder_;
    const FileSystem* files_ = nullptr;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<SceneIndex> sceneIndex_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    std::vector<Component*> components_;
    size_t nullComponents_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<PendingLoad> loads_;
    std::vector<Subsystem*> subsystems_;
    std::vector<std::unique_ptr<Subsystem>> services_;
    std::vector<QuitHook> quitHooks_;
    std::vector<std::string> lastLoadErrors_;
    uint64_t nextObjectId_ = 1;
    int targetFrameRate_ = -1;
    glm::ivec2 screenSize_{1280, 720};
    bool neverSleep_ = false;
    bool inFrame_ = false;
    int busyDepth_ = 0;
    std::vector<Scene*> pendingUnloads_;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Pool> pool_;
};

// The current single instance of T in the run going on; null without one (or without a run).
// Managers keep their static Instance() as a thin call to this.
template <class T>
T* CurrentInstance() {
    Runtime* r = Runtime::Current();
    return r ? r->Instance<T>() : nullptr;
}
// The session object of type T of the run going on. Code that runs without any runtime
// (pure record arithmetic in tests) gets one object of the process instead.
template <class T>
T& CurrentSession() {
    if (Runtime* r = Runtime::Current()) return r->Session<T>();
    static T outsideAnyRun;
    return outsideAnyRun;
}

} // namespace rg
