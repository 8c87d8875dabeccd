#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/asset.hpp"
#include "runtime/assets.hpp"

namespace rg {

class SceneObject;
class Scene;
class Runtime;
struct CopyContext;

// A reusable tree of objects loaded from a content file (an enemy, a bullet, a list
// entry...). Its objects are prototypes: never active, never updated; instances are copies.
class Template final : public Asset {
public:
    explicit Template(SceneObject* root);
    ~Template() override;
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;
    SceneObject& Root() const { return *root_; }
    const std::string& Name() const;
    // Levels of objects in the tree: 1 for a root without children.
    int Height() const { return height_; }

private:
    SceneObject* root_;
    int height_;
};

template <>
struct AssetLoader<Template> {
    static std::unique_ptr<Template> Load(Assets& assets, const std::string& path, std::string& error);
};

// Copies `source` and its children (components with their authored fields) into a
// detached tree; references that point inside the source are remapped to the copy.
SceneObject* CloneTree(Runtime& runtime, const SceneObject& source, CopyContext& ctx, bool prototype = false);

} // namespace rg
