#pragma once
#include <string>
#include <vector>

namespace rg {

class SceneObject;

// A loaded scene: its name, the content file it came from and its root objects in order.
class Scene {
public:
    Scene(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    bool IsLoaded() const { return loaded_; }
    // The scene that holds objects kept across scene changes.
    bool IsPersistent() const { return persistent_; }

private:
    friend class Runtime;
    friend class SceneObject;
    std::string name_, path_;
    std::vector<SceneObject*> roots_;
    bool loaded_ = false;
    bool persistent_ = false;
};

enum class LoadMode { Single, Additive };

// Progress of an asynchronous scene load; owned by the runtime until it is done.
struct AsyncLoad {
    std::string sceneName;
    float progress = 0; // 0..1
    bool isDone = false;
    bool failed = false;
};

} // namespace rg
