// Making and ending a run, the frame and the services. The lifecycle, objects and scene
// loading live in runtime_lifecycle.cpp, runtime_objects.cpp and scene_loading.cpp.
#include "runtime/runtime.hpp"

#include <algorithm>
#include <cstdlib>

#include "runtime/files.hpp"
#include "runtime/pool.hpp"
#include "runtime/scene_index.hpp"

namespace rg {
namespace fs = std::filesystem;

namespace {
std::vector<fs::path> defaultContentRoots() {
    std::vector<fs::path> roots;
    if (const char* c = std::getenv("RIFTGUARD_CONTENT_DIR"); c && *c) roots.emplace_back(c);
    roots.emplace_back(fs::path(RIFTGUARD_SOURCE_DIR) / "content");
    roots.emplace_back(fs::path(RIFTGUARD_BINARY_DIR) / "generated");
    return roots;
}
} // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)), random_(options_.seed), scheduler_(clock_) {
    // Registered before the parts are made, so Current() already gives this run while their
    // constructors work.
    live_.push_back(this);
    dataFolder_ = options_.dataFolder.empty() ? DefaultDataFolder() : options_.dataFolder;
    files_ = options_.files ? options_.files.get() : &DiskFiles(); // options_ keeps it alive
    settings_ = std::make_unique<Settings>(
        log_, options_.memorySettings ? fs::path() : dataFolder_ / "settings.json", *files_);
    assets_ = std::make_unique<Assets>(*this, options_.contentRoots.empty() ? defaultContentRoots()
                                                                            : options_.contentRoots);
    pool_ = std::make_unique<Pool>(*this);
    sceneIndex_ = std::make_unique<SceneIndex>(*assets_);
    for (const std::string& e : sceneIndex_->Errors())
        log_.Error(e);
    components_.reserve(1024);
    startQueue_.reserve(256);
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", ""));
    persistentScene_ = scenes_.back().get();
    persistentScene_->persistent_ = true;
    persistentScene_->loaded_ = true;
    for (const std::string& e : layers_.LoadFile(*assets_))
        log_.Error(e);
}

Runtime::~Runtime() {
    shuttingDown_ = true;
    ++busyDepth_; // nothing asked for during the teardown runs: everything goes
    // Tear down scenes while everything they use still exists.
    for (auto& s : scenes_)
        while (!s->roots_.empty())
            DestroyNow(s->roots_.back());
    DropPendingLoads();
    scenes_.clear();
    subsystems_.clear();
    // Newest first: a service that asked for another in its constructor was stored after it, so it
    // goes before the one it uses.
    while (!services_.empty())
        services_.pop_back();
    if (settings_ && settings_->Dirty()) settings_->Save();
    // Left until last so that Current() can still find this run during the teardown above.
    live_.erase(std::find(live_.begin(), live_.end(), this));
}

// ---------------------------------------------------------------- frame

// Subsystems are looped by index: a service made during the frame joins the list.
void Runtime::Frame(double realDelta) {
    inFrame_ = true;
    clock_.BeginFrame(realDelta);
    input_.BeginFrame();
    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->BeginFrame();

    while (clock_.TakeFixedStep()) {
        clock_.SetInFixedStep(true);
        // The count is taken up front, so components added during the pass wait for a later one,
        // and indexing survives the list growing. Entries may be null; those gaps are closed after
        // the passes, at the end of the frame.
        const size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && c->started_ && c->live_) c->FixedUpdate();
        }
        for (size_t i = 0; i < subsystems_.size(); ++i)
            subsystems_[i]->FixedStep();
        clock_.SetInFixedStep(false);
    }

    // Comes before the Update pass, so a component started here gets its first Update in the same
    // frame, while its first FixedUpdate waits for a later frame's fixed steps.
    RunStarts();
    {
        const size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && c->started_ && c->live_) c->Update();
        }
    }
    scheduler_.ResumeUpdate();
    {
        const size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && c->started_ && c->live_) c->LateUpdate();
        }
    }
    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->Draw();
    scheduler_.ResumeEndOfFrame();
    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->EndFrame();

    ProcessDestroyQueue();
    while (!pendingUnloads_.empty())
        UnloadSceneNow(pendingUnloads_.front());
    ProcessLoads();
    ProcessDestroyQueue(); // what the loaded scene's objects destroyed while they were built
    CompactComponents();
    settings_->SaveWhenDue(clock_.RealTime());
    // Cleared last, so Busy() holds through the destroys, unloads and loads above and what they
    // ask for is deferred.
    inFrame_ = false;
}

// Handles only the entries queued on entry; what a Start() queues is appended and kept for the
// next call. A component that is not live at its turn leaves the queue unstarted.
void Runtime::RunStarts() {
    const size_t n = startQueue_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        startQueue_[i] = nullptr;
        c->startQueued_ = false;
        if (c->live_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + long(n));
}

// Closes the gaps once there are 256 or they make up a quarter of the list: of 1000 entries, 100
// gaps stay (400 < 1000) but 250 are closed. The survivors keep their order, which the update
// passes and lookups follow.
void Runtime::CompactComponents() {
    if (nullComponents_ < 256 && nullComponents_ * 4 < components_.size()) return;
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r)
        if (Component* c = components_[r]) {
            c->listIndex_ = uint32_t(w);
            components_[w++] = c;
        }
    components_.resize(w);
    nullComponents_ = 0;
}

// Walks the whole list; a component still waiting for its Start() counts as well.
size_t Runtime::LiveComponentCount() const {
    size_t n = 0;
    for (Component* c : components_)
        if (c && c->live_) ++n;
    return n;
}

// ---------------------------------------------------------------- quit hooks

void Runtime::AddQuitHook(Component* owner, void (*hook)(Component&)) {
    quitHooks_.push_back({owner, hook});
}

// Hooks hold a plain pointer to their owner, which RunQuitHooks dereferences, so they have to go
// before the owner does.
void Runtime::RemoveQuitHooks(Component* owner) {
    quitHooks_.erase(std::remove_if(quitHooks_.begin(), quitHooks_.end(),
                                    [owner](const QuitHook& h) { return h.owner == owner; }),
                     quitHooks_.end());
}

void Runtime::RunQuitHooks() {
    // Works on a copy, since a hook may add to quitHooks_ and move its storage; one added now
    // waits for the next call.
    auto hooks = quitHooks_;
    for (auto& h : hooks)
        h.hook(*h.owner);
    // After the hooks, so settings they changed are written too.
    if (settings_->Dirty()) settings_->Save();
}

} // namespace rg
