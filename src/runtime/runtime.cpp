#include "runtime/runtime.hpp"

#include <algorithm>
#include <cstdlib>

#include "runtime/content_loader.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/files.hpp"
#include "runtime/pool.hpp"
#include "runtime/scene_index.hpp"
#include "runtime/template.hpp"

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
    live_.push_back(this);
    dataFolder_ = options_.dataFolder.empty() ? DefaultDataFolder() : options_.dataFolder;
    files_ = options_.files ? options_.files.get() : &DiskFiles(); // options_ keeps it alive
    settings_ = std::make_unique<Settings>(
        log_, options_.memorySettings ? fs::path() : dataFolder_ / "settings.json", *files_);
    assets_ = std::make_unique<Assets>(*this, options_.contentRoots.empty() ? defaultContentRoots()
                                                                            : options_.contentRoots);
    pool_ = std::make_unique<Pool>(*this);
    sceneIndex_ = std::make_unique<SceneIndex>(*assets_);
    if (!sceneIndex_->Error().empty()) log_.Error(sceneIndex_->Error());
    components_.reserve(1024);
    startQueue_.reserve(256);
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", ""));
    persistentScene_ = scenes_.back().get();
    persistentScene_->persistent_ = true;
    persistentScene_->loaded_ = true;
    // Layer names of the game, from content when it has them.
    nlohmann::json layers;
    std::string error;
    if (assets_->Resolve("layers.json") && assets_->ReadJson("layers.json", layers, error) &&
        layers.is_object()) {
        if (layers.contains("names") && layers["names"].is_object())
            for (auto& [idx, name] : layers["names"].items())
                if (name.is_string()) layers_.SetName(std::atoi(idx.c_str()), name.get<std::string>());
        if (layers.contains("ignore") && layers["ignore"].is_array())
            for (auto& pair : layers["ignore"])
                if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
                    int a = layers_.NameToLayer(pair[0]), b = layers_.NameToLayer(pair[1]);
                    if (a >= 0 && b >= 0) layers_.SetCollides(a, b, false);
                }
    }
}

Runtime::~Runtime() {
    shuttingDown_ = true;
    ++busyDepth_; // nothing asked for during the teardown runs: everything goes
    // Tear down scenes while everything they use still exists.
    for (auto& s : scenes_)
        while (!s->roots_.empty())
            DestroyNow(s->roots_.back());
    scenes_.clear();
    subsystems_.clear();
    while (!services_.empty())
        services_.pop_back();
    if (settings_ && settings_->Dirty()) settings_->Save();
    live_.erase(std::find(live_.begin(), live_.end(), this));
}

void Runtime::RemoveSubsystem(Subsystem* s) {
    subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), s), subsystems_.end());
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
        const size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && c->started_ && c->live_) c->FixedUpdate();
        }
        for (size_t i = 0; i < subsystems_.size(); ++i)
            subsystems_[i]->FixedStep();
        clock_.SetInFixedStep(false);
    }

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
    inFrame_ = false;
}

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

void Runtime::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.push_back(c);
}

void Runtime::AddQuitHook(Component* owner, void (*hook)(Component&)) {
    quitHooks_.push_back({owner, hook});
}

void Runtime::RemoveQuitHooks(Component* owner) {
    quitHooks_.erase(std::remove_if(quitHooks_.begin(), quitHooks_.end(),
                                    [owner](const QuitHook& h) { return h.owner == owner; }),
                     quitHooks_.end());
}

void Runtime::RunQuitHooks() {
    auto hooks = quitHooks_;
    for (auto& h : hooks)
        h.hook(*h.owner);
    if (settings_->Dirty()) settings_->Save();
}

// ---------------------------------------------------------------- lifecycle

void Runtime::RegisterComponent(Component* c) {
    c->listIndex_ = uint32_t(components_.size());
    components_.push_back(c);
}

size_t Runtime::LiveComponentCount() const {
    size_t n = 0;
    for (Component* c : components_)
        if (c && c->live_) ++n;
    return n;
}

void Runtime::ActivateComponent(Component* c) {
    if (c->destroyed_) return;
    BusyScope busy(*this);
    SceneObject& o = *c->object_;
    if (!c->created_) {
        c->created_ = true;
        c->OnCreate();
        if (!o.activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->live_) {
        c->live_ = true;
        c->OnEnable();
        if (c->live_) QueueStart(c);
    }
}

void Runtime::DeactivateComponent(Component* c) {
    BusyScope busy(*this);
    if (c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
    scheduler_.StopAll(c);
}

void Runtime::EnterBusy() {
    ++busyDepth_;
}

void Runtime::LeaveBusy() {
    if (--busyDepth_ > 0 || inFrame_ || shuttingDown_) return;
    // What callbacks and builds asked for meanwhile, as one more busy stretch so that it
    // does not start again from inside itself.
    ++busyDepth_;
    RunDeferred();
    --busyDepth_;
}

void Runtime::RunDeferred() {
    for (;;) {
        ProcessDestroyQueue();
        if (!pendingUnloads_.empty()) {
            Scene* scene = pendingUnloads_.front();
            pendingUnloads_.erase(pendingUnloads_.begin());
            UnloadSceneNow(scene);
            continue;
        }
        if (!loads_.empty() && loads_.front().stage == -1) {
            PendingLoad next = std::move(loads_.front());
            loads_.erase(loads_.begin());
            LoadSceneInner(next.name, next.mode);
            continue;
        }
        if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    }
}

void Runtime::RefreshActivation(SceneObject* o) {
    bool should = false;
    if (o->activeSelf_ && !o->prototype_ && !o->destroying_) {
        SceneObject* parent = o->Parent();
        should = parent ? parent->activeInHierarchy_ : (o->scene_ && o->scene_->loaded_);
    }
    if (should == o->activeInHierarchy_) return;
    o->activeInHierarchy_ = should;
    // Callbacks may change the hierarchy; stop as soon as this object changed state again.
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (should)
            ActivateComponent(c);
        else
            DeactivateComponent(c);
        if (o->activeInHierarchy_ != should) return;
    }
    for (size_t i = 0; i < o->transform_.ChildCount(); ++i) {
        RefreshActivation(&o->transform_.Child(i)->Object());
        if (o->activeInHierarchy_ != should) return;
    }
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object_ || !object_->ActiveInHierarchy() || !created_ || destroyed_) return;
    Runtime::BusyScope busy(object_->GetRuntime());
    if (enabled && !live_) {
        live_ = true;
        OnEnable();
        if (live_) object_->GetRuntime().QueueStart(this);
    } else if (!enabled && live_) {
        live_ = false;
        OnDisable();
    }
}

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}
Runtime& Component::GetRuntime() const {
    return object_->GetRuntime();
}

RoutineHandle Component::StartRoutine(Routine&& routine) {
    if (!object_ || !object_->ActiveInHierarchy() || destroyed_) return {};
    return object_->GetRuntime().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle h) {
    if (object_) object_->GetRuntime().Routines().Stop(h);
}

void Component::StopAllRoutines() {
    if (object_) object_->GetRuntime().Routines().StopAll(this);
}

bool Component::IsRunning(RoutineHandle h) const {
    return object_ && object_->GetRuntime().Routines().IsAlive(h);
}

// ---------------------------------------------------------------- objects

SceneObject* Runtime::NewObject(const std::string& name, Scene* scene, bool prototype) {
    auto* o = new SceneObject(*this, name);
    o->id_ = nextObjectId_++;
    o->prototype_ = prototype;
    o->scene_ = prototype ? nullptr : scene;
    return o;
}

void Runtime::AttachRoot(SceneObject* o, Scene* scene) {
    std::vector<SceneObject*> stack{o};
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        x->scene_ = scene;
        for (Transform* c : x->transform_.Children())
            stack.push_back(&c->Object());
    }
    auto& r = scene->roots_;
    if (std::find(r.begin(), r.end(), o) == r.end()) r.push_back(o);
}

void Runtime::DetachRoot(SceneObject* o) {
    if (!o->scene_) return;
    auto& r = o->scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), o), r.end());
}

SceneObject* Runtime::CreateObject(const std::string& name, Scene* scene) {
    if (!scene) scene = activeScene_ ? activeScene_ : CreateScene("Untitled");
    SceneObject* o = NewObject(name, scene, false);
    AttachRoot(o, scene);
    RefreshActivation(o);
    return o;
}

SceneObject* Runtime::Instantiate(const Template& t, glm::vec3 position, glm::quat rotation,
                                  Transform* parent) {
    CopyContext ctx;
    SceneObject* o = CloneTree(*this, t.Root(), ctx);
    o->origin_ = &t;
    Scene* scene = parent ? parent->Object().scene_ : (activeScene_ ? activeScene_ : CreateScene("Untitled"));
    if (parent) {
        o->transform_.SetParent(parent, false); // attaches and refreshes activation
        o->transform_.SetPosition(position);
        o->transform_.SetRotation(rotation);
    } else {
        o->transform_.SetPosition(position);
        o->transform_.SetRotation(rotation);
        AttachRoot(o, scene);
        RefreshActivation(o);
    }
    return o;
}

void Runtime::Destroy(SceneObject* o) {
    if (!o || o->destroyQueued_) return;
    if (o->prototype_) {
        log_.Error("Cannot destroy the template object " + o->Name());
        return;
    }
    o->destroyQueued_ = true;
    destroyQueue_.push_back(o);
    if (!Busy()) ProcessDestroyQueue();
}

void Runtime::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), c) !=
        componentDestroyQueue_.end())
        return;
    componentDestroyQueue_.push_back(c);
    if (!Busy()) ProcessDestroyQueue();
}

void Runtime::ProcessDestroyQueue() {
    // One at a time from the queues themselves: destroying an object takes its queued
    // descendants and components out of them (UnregisterTree), so nothing freed is met later.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        if (!componentDestroyQueue_.empty()) {
            Component* c = componentDestroyQueue_.front();
            componentDestroyQueue_.erase(componentDestroyQueue_.begin());
            DestroyComponentNow(c);
            continue;
        }
        SceneObject* o = destroyQueue_.front();
        destroyQueue_.erase(destroyQueue_.begin());
        DestroyNow(o);
    }
}

void Runtime::UnregisterTree(SceneObject* o) {
    if (o->destroyQueued_)
        destroyQueue_.erase(std::remove(destroyQueue_.begin(), destroyQueue_.end(), o), destroyQueue_.end());
    for (auto& c : o->components_) {
        if (!componentDestroyQueue_.empty())
            componentDestroyQueue_.erase(
                std::remove(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), c.get()),
                componentDestroyQueue_.end());
        if (c->created_ && !c->destroyed_) c->OnDestroy();
        c->destroyed_ = true;
        instances_.Forget(c.get());
        scheduler_.StopAll(c.get());
        RemoveQuitHooks(c.get());
        if (c->listIndex_ < components_.size() && components_[c->listIndex_] == c.get()) {
            components_[c->listIndex_] = nullptr;
            ++nullComponents_;
        }
        if (c->startQueued_)
            for (auto& q : startQueue_)
                if (q == c.get()) q = nullptr;
    }
    if (o->origin_) pool_->Forget(o);
    for (Transform* child : o->transform_.Children())
        UnregisterTree(&child->Object());
}

void Runtime::DestroyImmediate(SceneObject* o) {
    if (o->prototype_)
        delete o;
    else
        DestroyNow(o);
}

void Runtime::DestroyNow(SceneObject* o) {
    BusyScope busy(*this);
    o->destroying_ = true;
    RefreshActivation(o);
    UnregisterTree(o);
    if (SceneObject* p = o->Parent()) {
        auto& sib = p->transform_.children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o->transform_), sib.end());
    } else {
        DetachRoot(o);
    }
    delete o;
}

void Runtime::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    BusyScope busy(*this);
    DeactivateComponent(c);
    if (c->created_) c->OnDestroy();
    c->destroyed_ = true;
    instances_.Forget(c);
    RemoveQuitHooks(c);
    if (c->listIndex_ < components_.size() && components_[c->listIndex_] == c) {
        components_[c->listIndex_] = nullptr;
        ++nullComponents_;
    }
    for (auto& q : startQueue_)
        if (q == c) q = nullptr;
    auto& list = c->object_->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
}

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

void Runtime::DontDestroyOnLoad(SceneObject* o) {
    if (!o) return;
    while (o->Parent())
        o = o->Parent();
    DetachRoot(o);
    std::vector<SceneObject*> stack{o};
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        x->scene_ = persistentScene_;
        for (Transform* c : x->transform_.Children())
            stack.push_back(&c->Object());
    }
    AttachRoot(o, persistentScene_);
}

namespace {
SceneObject* findTag(SceneObject* o, const std::string& tag) {
    if (!o->ActiveInHierarchy()) return nullptr;
    if (o->Tag() == tag) return o;
    for (Transform* c : o->GetTransform().Children())
        if (SceneObject* f = findTag(&c->Object(), tag)) return f;
    return nullptr;
}
void collectTag(SceneObject* o, const std::string& tag, std::vector<SceneObject*>& out) {
    if (!o->ActiveInHierarchy()) return;
    if (o->Tag() == tag) out.push_back(o);
    for (Transform* c : o->GetTransform().Children())
        collectTag(&c->Object(), tag, out);
}
SceneObject* findName(SceneObject* o, const std::string& name) {
    if (!o->ActiveInHierarchy()) return nullptr;
    if (o->Name() == name) return o;
    for (Transform* c : o->GetTransform().Children())
        if (SceneObject* f = findName(&c->Object(), name)) return f;
    return nullptr;
}
} // namespace

SceneObject* Runtime::FindWithTag(const std::string& tag) const {
    for (auto& s : scenes_)
        for (SceneObject* r : s->roots_)
            if (SceneObject* f = findTag(r, tag)) return f;
    return nullptr;
}

void Runtime::FindAllWithTag(const std::string& tag, std::vector<SceneObject*>& out) const {
    for (auto& s : scenes_)
        for (SceneObject* r : s->roots_)
            collectTag(r, tag, out);
}

SceneObject* Runtime::FindByName(const std::string& name) const {
    for (auto& s : scenes_)
        for (SceneObject* r : s->roots_)
            if (SceneObject* f = findName(r, name)) return f;
    return nullptr;
}

// ---------------------------------------------------------------- scenes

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

Scene* Runtime::BuildScene(const std::string& name, const std::string& path, LoadedDocument& doc,
                           LoadMode mode) {
    lastLoadErrors_.clear();
    const nlohmann::json* objects = nullptr;
    if (doc.doc.is_object() && doc.doc.contains("objects")) objects = &doc.doc["objects"];
    if (!objects || !objects->is_array()) {
        lastLoadErrors_.push_back(path + ": expected an \"objects\" array");
        for (auto& e : lastLoadErrors_)
            log_.Error(e);
        return nullptr;
    }
    auto owned = std::make_unique<Scene>(name, path);
    Scene* scene = owned.get();
    std::vector<SceneObject*> roots;
    if (!ContentLoader::Build(*this, *objects, path, scene, false, roots, lastLoadErrors_)) {
        for (auto& e : lastLoadErrors_)
            log_.Error(e);
        return nullptr;
    }
    if (mode == LoadMode::Single) UnloadAllBut(nullptr);
    scenes_.push_back(std::move(owned));
    if (mode == LoadMode::Single || !activeScene_) activeScene_ = scene;
    scene->loaded_ = true;
    std::vector<SceneObject*> order = scene->roots_;
    for (SceneObject* r : order)
        RefreshActivation(r);
    return scene;
}

Scene* Runtime::LoadSceneNow(const std::string& nameOrPath, LoadMode mode) {
    // Destroys and loads asked for by the new scene's objects run once it is built.
    BusyScope busy(*this);
    return LoadSceneInner(nameOrPath, mode);
}

Scene* Runtime::LoadSceneInner(const std::string& nameOrPath, LoadMode mode) {
    std::string path = sceneIndex_->Resolve(nameOrPath);
    if (path.empty()) {
        log_.Error("Scene '" + nameOrPath + "' is not in scenes/index.json");
        lastLoadErrors_ = {"Scene '" + nameOrPath + "' is not in scenes/index.json"};
        return nullptr;
    }
    LoadedDocument doc{path, {}};
    std::string error;
    if (!assets_->ReadJson(path, doc.doc, error)) {
        lastLoadErrors_ = {error};
        log_.Error(error);
        return nullptr;
    }
    std::string name = sceneIndex_->NameOf(path);
    if (name.empty())
        name = doc.doc.is_object() && doc.doc.contains("name") && doc.doc["name"].is_string()
                   ? doc.doc["name"].get<std::string>()
                   : fs::path(path).stem().string();
    return BuildScene(name, path, doc, mode);
}

bool Runtime::LoadScene(const std::string& nameOrPath, LoadMode mode) {
    if (sceneIndex_->Resolve(nameOrPath).empty()) {
        log_.Error("Scene '" + nameOrPath + "' is not in scenes/index.json");
        return false;
    }
    if (!Busy()) return LoadSceneNow(nameOrPath, mode) != nullptr;
    PendingLoad p;
    p.name = nameOrPath;
    p.mode = mode;
    p.stage = -1; // synchronous: at the end of this frame
    loads_.push_back(std::move(p));
    return true;
}

std::shared_ptr<AsyncLoad> Runtime::LoadSceneAsync(const std::string& nameOrPath, LoadMode mode) {
    auto progress = std::make_shared<AsyncLoad>();
    progress->sceneName = nameOrPath;
    if (sceneIndex_->Resolve(nameOrPath).empty()) {
        log_.Error("Scene '" + nameOrPath + "' is not in scenes/index.json");
        progress->failed = true;
        progress->isDone = true;
        progress->progress = 1;
        return progress;
    }
    PendingLoad p;
    p.name = nameOrPath;
    p.mode = mode;
    p.progress = progress;
    loads_.push_back(std::move(p));
    return progress;
}

void Runtime::ProcessLoads() {
    // Loads run one after another; an asynchronous one takes three frames:
    // read the file, build the objects, then swap the scenes.
    if (loads_.empty()) return;
    PendingLoad& p = loads_.front();
    if (p.stage == -1) {
        std::string name = p.name;
        LoadMode mode = p.mode;
        loads_.erase(loads_.begin());
        BusyScope busy(*this);
        LoadSceneInner(name, mode);
        return;
    }
    if (p.stage == 0) {
        p.path = sceneIndex_->Resolve(p.name);
        p.doc = std::make_unique<LoadedDocument>();
        p.doc->path = p.path;
        std::string error;
        if (!assets_->ReadJson(p.path, p.doc->doc, error)) {
            log_.Error(error);
            p.progress->failed = true;
            p.progress->isDone = true;
            p.progress->progress = 1;
            loads_.erase(loads_.begin());
            return;
        }
        p.progress->progress = 0.45f;
        p.stage = 1;
        return;
    }
    if (p.stage == 1) {
        p.progress->progress = 0.9f;
        p.stage = 2;
        return;
    }
    // Take the load out of the queue first: the new scene's objects may ask for more loads.
    PendingLoad done = std::move(loads_.front());
    loads_.erase(loads_.begin());
    std::string name = sceneIndex_->NameOf(done.path);
    if (name.empty()) name = fs::path(done.path).stem().string();
    Scene* s = nullptr;
    {
        BusyScope busy(*this);
        s = BuildScene(name, done.path, *done.doc, done.mode);
    }
    done.progress->failed = s == nullptr;
    done.progress->progress = 1;
    done.progress->isDone = true;
}

} // namespace rg
