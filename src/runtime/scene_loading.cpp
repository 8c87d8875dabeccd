// Scenes of the run: making and finding them, loading and unloading.
//   making and finding   CreateScene, FindScene
//   the load's stages    resolve the name, read the file, build the objects, activate them
//   asking for loads     LoadSceneNow (at once), LoadScene (at the end of a busy stretch),
//                        LoadSceneAsync (one stage a frame)
//   the queue of loads   ProcessLoads at the end of each frame, DropPendingLoads at teardown
//   unloading            UnloadScene, UnloadAllBut
#include <algorithm>

#include "runtime/content_loader.hpp"
#include "runtime/runtime.hpp"
#include "runtime/scene_index.hpp"

namespace rg {
namespace fs = std::filesystem;

// ---------------------------------------------------------------- making and finding

Scene* Runtime::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name, ""));
    Scene* s = scenes_.back().get();
    s->loaded_ = true;
    if (!activeScene_) activeScene_ = s;
    return s;
}

Scene* Runtime::FindScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name_ == name && !s->persistent_) return s.get();
    return nullptr;
}

// ---------------------------------------------------------------- the load's stages

// The content path of a scene name (or of a path to a scene file); "" (reported) when unknown.
std::string Runtime::ResolveScene(const std::string& nameOrPath) {
    std::string path = sceneIndex_->Resolve(nameOrPath);
    if (path.empty()) {
        lastLoadErrors_ = {"Scene '" + nameOrPath + "' is not in scenes/index.json"};
        log_.Error(lastLoadErrors_.front());
    }
    return path;
}

bool Runtime::ReadSceneFile(const std::string& path, nlohmann::json& document) {
    std::string error;
    if (assets_->ReadJson(path, document, error)) return true;
    lastLoadErrors_ = {error};
    log_.Error(error);
    return false;
}

// The index's name for the file, else the file's own "name", else the file's name.
std::string Runtime::SceneNameOf(const std::string& path, const nlohmann::json& document) const {
    std::string name = sceneIndex_->NameOf(path);
    if (!name.empty()) return name;
    if (document.is_object())
        if (auto it = document.find("name"); it != document.end() && it->is_string())
            return it->get<std::string>();
    return fs::path(path).stem().string();
}

// The objects, built inactive into a scene that is not yet one of the run's; null (with the
// errors logged and kept in LastLoadErrors) when the content is bad.
std::unique_ptr<Scene> Runtime::BuildObjects(const std::string& path, const nlohmann::json& document) {
    lastLoadErrors_.clear();
    auto objects = document.is_object() ? document.find("objects") : document.end();
    if (objects == document.end() || !objects->is_array()) {
        lastLoadErrors_.push_back(path + ": expected an \"objects\" array");
    } else {
        auto scene = std::make_unique<Scene>(SceneNameOf(path, document), path);
        std::vector<SceneObject*> roots;
        if (ContentLoader::Build(*this, *objects, path, scene.get(), false, roots, lastLoadErrors_))
            return scene;
    }
    for (const std::string& e : lastLoadErrors_)
        log_.Error(e);
    return nullptr;
}

// A single load first unloads every other scene (objects kept across loads stay); the new
// scene joins the run, becomes the active one when single, and its objects come alive.
Scene* Runtime::ActivateScene(std::unique_ptr<Scene> owned, LoadMode mode) {
    if (mode == LoadMode::Single) UnloadAllBut(nullptr);
    Scene* scene = owned.get();
    scenes_.push_back(std::move(owned));
    if (mode == LoadMode::Single || !activeScene_) activeScene_ = scene;
    scene->loaded_ = true;
    std::vector<SceneObject*> order = scene->roots_;
    for (SceneObject* r : order)
        RefreshActivation(r);
    return scene;
}

Scene* Runtime::LoadWhole(const std::string& nameOrPath, LoadMode mode) {
    const std::string path = ResolveScene(nameOrPath);
    nlohmann::json document;
    if (path.empty() || !ReadSceneFile(path, document)) return nullptr;
    std::unique_ptr<Scene> scene = BuildObjects(path, document);
    return scene ? ActivateScene(std::move(scene), mode) : nullptr;
}

// ---------------------------------------------------------------- asking for loads

Scene* Runtime::LoadSceneNow(const std::string& nameOrPath, LoadMode mode) {
    // Destroys and loads asked for by the new scene's objects run once it is built.
    BusyScope busy(*this);
    return LoadWhole(nameOrPath, mode);
}

bool Runtime::LoadScene(const std::string& nameOrPath, LoadMode mode) {
    if (ResolveScene(nameOrPath).empty()) return false;
    if (!Busy()) return LoadSceneNow(nameOrPath, mode) != nullptr;
    PendingLoad load;
    load.name = nameOrPath;
    load.mode = mode;
    load.stage = PendingLoad::Stage::Whole;
    loads_.push_back(std::move(load));
    return true;
}

std::shared_ptr<AsyncLoad> Runtime::LoadSceneAsync(const std::string& nameOrPath, LoadMode mode) {
    auto progress = std::make_shared<AsyncLoad>();
    progress->sceneName = nameOrPath;
    if (ResolveScene(nameOrPath).empty()) {
        progress->failed = true;
        progress->isDone = true;
        progress->progress = 1;
        return progress;
    }
    PendingLoad load;
    load.name = nameOrPath;
    load.mode = mode;
    load.stage = PendingLoad::Stage::ReadFile;
    load.progress = progress;
    loads_.push_back(std::move(load));
    return progress;
}

// ---------------------------------------------------------------- the queue of loads

// Loads run one after another, the first of the queue at the end of each frame: a whole one
// at once, an asynchronous one a stage at a time.
void Runtime::ProcessLoads() {
    if (loads_.empty()) return;
    if (loads_.front().stage != PendingLoad::Stage::Whole) return AdvanceAsyncLoad(loads_.front());
    PendingLoad load = std::move(loads_.front());
    loads_.erase(loads_.begin());
    BusyScope busy(*this);
    LoadWhole(load.name, load.mode);
}

void Runtime::AdvanceAsyncLoad(PendingLoad& load) {
    using Stage = PendingLoad::Stage;
    // Out of the queue before the last step: the new scene's objects may ask for more loads.
    auto finish = [this](bool failed) {
        PendingLoad done = std::move(loads_.front());
        loads_.erase(loads_.begin());
        Scene* scene = nullptr;
        if (!failed) {
            BusyScope busy(*this);
            scene = ActivateScene(std::move(done.built), done.mode);
        }
        done.progress->failed = scene == nullptr;
        done.progress->progress = 1;
        done.progress->isDone = true;
    };
    switch (load.stage) {
    case Stage::Whole:
        return;
    case Stage::ReadFile:
        load.path = ResolveScene(load.name);
        if (load.path.empty() || !ReadSceneFile(load.path, load.document)) return finish(true);
        load.stage = Stage::BuildObjects;
        break;
    case Stage::BuildObjects: {
        BusyScope busy(*this);
        load.built = BuildObjects(load.path, load.document);
        load.document = nullptr;
        if (!load.built) return finish(true);
        load.stage = Stage::Activate;
        break;
    }
    case Stage::Activate:
        return finish(false);
    }
    // The stages before the current one are done.
    load.progress->progress = float(int(load.stage) - int(Stage::ReadFile)) / PendingLoad::kAsyncStages;
}

// Objects built for a load that never activated have never been alive: they just go.
void Runtime::DropPendingLoads() {
    for (PendingLoad& load : loads_)
        if (load.built)
            while (!load.built->roots_.empty())
                DestroyNow(load.built->roots_.back());
    loads_.clear();
}

// ---------------------------------------------------------------- unloading

void Runtime::UnloadScene(Scene* scene) {
    if (!scene || scene->persistent_) return;
    if (!Busy()) return UnloadSceneNow(scene);
    if (std::find(pendingUnloads_.begin(), pendingUnloads_.end(), scene) == pendingUnloads_.end())
        pendingUnloads_.push_back(scene);
}

void Runtime::UnloadSceneNow(Scene* scene) {
    pendingUnloads_.erase(std::remove(pendingUnloads_.begin(), pendingUnloads_.end(), scene),
                          pendingUnloads_.end());
    BusyScope busy(*this);
    while (!scene->roots_.empty())
        DestroyNow(scene->roots_.back());
    if (activeScene_ == scene) activeScene_ = nullptr;
    scenes_.erase(
        std::remove_if(scenes_.begin(), scenes_.end(), [scene](auto& s) { return s.get() == scene; }),
        scenes_.end());
    if (!activeScene_)
        for (auto& s : scenes_)
            if (!s->persistent_) activeScene_ = s.get();
}

void Runtime::UnloadAllBut(Scene* keep) {
    std::vector<Scene*> old;
    for (auto& s : scenes_)
        if (!s->persistent_ && s.get() != keep) old.push_back(s.get());
    for (Scene* s : old)
        UnloadSceneNow(s);
}

} // namespace rg
