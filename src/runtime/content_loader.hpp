#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rg {

class Runtime;
class Scene;
class SceneObject;

// Builds scene objects from the "objects" array of a scene or template file.
// Object fields: "id", "name", "tag", "layer" (name or number), "active", "position",
// "rotation" (degrees about z, or [x, y, z]), "scale", "components", "children", and
// "template" (an instance of a template file whose components can be overridden by type).
// Component fields: "type", "id", "enabled" and the type's registered fields;
// "#id" refers to an object or component of the same file.
class ContentLoader {
public:
    // Objects (with the trees of their templates) nest at most this deep; deeper content is
    // an error, not a stack overflow.
    static constexpr int kMaxDepth = 100;

    // Objects are built detached (inactive) into `scene` as roots, or as prototypes
    // when `prototype` is set. Returns false with errors when anything is wrong;
    // the objects built so far are then destroyed.
    static bool Build(Runtime& runtime, const nlohmann::json& objects, const std::string& file, Scene* scene,
                      bool prototype, std::vector<SceneObject*>& roots, std::vector<std::string>& errors);

private:
    class Builder;
};

} // namespace rg
