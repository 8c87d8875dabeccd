/*
 * Turns JSON object descriptions into scene objects in two passes. The first walks the tree depth
 * first, making objects and components, applying object fields and noting ids; the second reads
 * component fields, by which time the ids of the file are known, so "#id" may point forward.
 * Errors are gathered in the caller's list as the work goes on, and one new error makes the whole
 * build fail. The JSON must stay unchanged until both passes are done, since the notes for the
 * second pass point into it.
 */
#include "runtime/content_loader.hpp"

#include <unordered_map>

#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace rg {
using json = nlohmann::json;

namespace {

// Neither pointer is owned: the component belongs to its object and desc to the JSON passed to
// Build.
struct PendingComponent {
    Component* component;
    const json* desc;
};

// An object is listed even when it describes no components, because those copied from its template
// still need the required-children check.
struct PendingObject {
    SceneObject* object;
    std::vector<PendingComponent> components;
};

std::string TooDeep() {
    return "objects nested deeper than " + std::to_string(ContentLoader::kMaxDepth) + " levels";
}

} // namespace

// Holds the state of one Build call: Create runs for each root first, then ReadFields once. Ids
// are shared by all roots of the call, so they must be unique across them.
class ContentLoader::Builder {
public:
    Builder(Runtime& runtime, const std::string& file, bool prototype, std::vector<std::string>& errors)
        : runtime_(runtime), prototype_(prototype), ctx_(runtime.GetAssets(), errors) {
        ctx_.file = file;
        // ctx_ keeps the addresses of these members, so a Builder must stay where it was
        // constructed.
        ctx_.objects = &objects_;
        ctx_.components = &components_;
    }

    // `depth` counts from 1 for a root object.
    SceneObject* Create(const json& desc, Transform* parent, const std::string& parentPath, int depth) {
        // One context serves the whole tree, so each call resets it. Until this object has a name,
        // errors are placed at the parent's path.
        ctx_.object = parentPath;
        ctx_.component.clear();
        ctx_.field.clear();
        if (!desc.is_object()) {
            ctx_.Error("expected an object description");
            return nullptr;
        }
        // Checked before anything is made. Every null return in this method comes before the
        // object exists, so a rejected description leaves nothing to destroy.
        if (depth > ContentLoader::kMaxDepth) {
            ctx_.field = "children";
            ctx_.Error(TooDeep());
            return nullptr;
        }
        // A name of the wrong type is reported, but the build goes on with an empty name so that
        // later errors in the same object are found too.
        std::string name;
        if (desc.contains("name")) {
            if (desc["name"].is_string()) {
                name = desc["name"].get<std::string>();
            } else {
                ctx_.field = "name";
                ctx_.Error("expected a string");
                ctx_.field.clear();
            }
        }
        SceneObject* o = nullptr;
        bool fromTemplate = desc.contains("template");
        if (fromTemplate) {
            if (!desc["template"].is_string()) {
                ctx_.field = "template";
                ctx_.Error("expected a template path");
                return nullptr;
            }
            std::string error;
            const Template* t =
                runtime_.GetAssets().Get<Template>(desc["template"].get<std::string>(), &error);
            // A template of height h placed at depth d reaches depth d + h - 1: height 4 at depth
            // 97 ends at 100 and fits, at depth 98 it ends at 101 and is refused.
            if (!t || depth + t->Height() - 1 > ContentLoader::kMaxDepth) {
                ctx_.object = parentPath.empty() ? name : parentPath + "/" + name;
                ctx_.field = "template";
                ctx_.Error(t ? TooDeep() : "template not loaded: " + error);
                return nullptr;
            }
            // The copy map serves this one clone and is then dropped. Ids written in the template
            // are not added to objects_, so references in this file cannot reach inside the
            // instance by them.
            CopyContext copy;
            o = CloneTree(runtime_, t->Root(), copy, prototype_);
            if (name.empty()) name = t->Root().Name();
            o->SetName(name);
        } else {
            if (name.empty()) name = "Object";
            o = runtime_.NewObject(name, nullptr, prototype_);
        }
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        ctx_.object = path;
        // Build keeps only root pointers for clean-up, so each child is linked to its parent as
        // soon as it exists.
        if (parent) o->GetTransform().SetParent(parent, false);
        ReadObjectFields(*o, desc, fromTemplate);

        PendingObject pending{o, {}};
        if (desc.contains("components")) {
            const json& list = desc["components"];
            if (!list.is_array()) {
                ctx_.field = "components";
                ctx_.Error("expected an array");
            } else {
                for (const json& c : list)
                    AddComponent(*o, c, fromTemplate, pending);
            }
        }
        // Noted before the children are made, so ReadFields visits parents before their
        // descendants.
        pending_.push_back(std::move(pending));
        if (desc.contains("children")) {
            const json& list = desc["children"];
            if (!list.is_array()) {
                ctx_.object = path;
                ctx_.field = "children";
                ctx_.Error("expected an array");
            } else {
                // A rejected child has already been reported and returns null; its siblings are
                // still built.
                for (const json& c : list)
                    Create(c, &o->GetTransform(), path, depth + 1);
            }
        }
        return o;
    }

    // Relies on all Create calls being finished: references look ids up in the completed maps, and
    // the required-children check needs the children in place.
    void ReadFields() {
        for (PendingObject& p : pending_) {
            ctx_.object = p.object->Path();
            for (PendingComponent& pc : p.components) {
                ctx_.component = pc.component->Type()->name;
                for (auto it = pc.desc->begin(); it != pc.desc->end(); ++it) {
                    const std::string& key = it.key();
                    // These keys were handled when the component was added. Any other key must be
                    // a registered field; a bad one is reported and the loop goes on to the next.
                    if (key == "type" || key == "id" || key == "enabled") continue;
                    ctx_.field = key;
                    const FieldInfo* f = pc.component->Type()->Field(key);
                    if (!f) {
                        ctx_.Error("unknown field of " + pc.component->Type()->name);
                        continue;
                    }
                    f->read(pc.component, it.value(), ctx_);
                }
                ctx_.field.clear();
                // Only presence is checked: a required field that holds null counts as present
                // here and is left to its reader.
                for (const FieldInfo* f : pc.component->Type()->fields)
                    if (f->required && !pc.desc->contains(f->name)) {
                        ctx_.field = f->name;
                        ctx_.Error("missing required field");
                    }
                ctx_.field.clear();
            }
            ctx_.component.clear();
            // Walks all components of the object, including those that came with a template and
            // are not described here.
            for (auto& c : p.object->Components())
                if (c->Type())
                    for (const std::string& child : c->Type()->requiredChildren)
                        if (!p.object->FindChild(child)) {
                            ctx_.component = c->Type()->name;
                            ctx_.Error("missing required child '" + child + "'");
                        }
            ctx_.component.clear();
        }
    }

private:
    void ReadObjectFields(SceneObject& o, const json& desc, bool fromTemplate) {
        // A key outside this list is an error, so a misspelt field is reported rather than
        // ignored. A new object field must be added here as well as read below.
        static const char* const known[] = {"id",         "name",     "tag",      "layer",
                                            "active",     "position", "rotation", "scale",
                                            "components", "children", "template"};
        for (auto it = desc.begin(); it != desc.end(); ++it) {
            bool ok = false;
            for (const char* k : known)
                ok = ok || it.key() == k;
            if (!ok) {
                ctx_.field = it.key();
                ctx_.Error("unknown object field");
            }
        }
        if (desc.contains("id")) {
            ctx_.field = "id";
            // emplace keeps the first holder of an id, so a second object with the same id is
            // reported and gets no content id.
            if (!desc["id"].is_string())
                ctx_.Error("expected a string id");
            else if (!objects_.emplace(desc["id"].get<std::string>(), &o).second)
                ctx_.Error("duplicate id");
            else
                o.SetContentId(desc["id"].get<std::string>());
        }
        if (desc.contains("tag")) {
            ctx_.field = "tag";
            if (desc["tag"].is_string())
                o.SetTag(desc["tag"].get<std::string>());
            else
                ctx_.Error("expected a string");
        }
        if (desc.contains("layer")) {
            ctx_.field = "layer";
            const json& l = desc["layer"];
            int64_t number = -1;
            // A number is a layer index and a string a layer name. 31 is accepted, 32 is out of
            // range, and 2.0 is not an integer, so it ends in the unknown layer error.
            if (l.is_number_integer()) {
                if (IntegerIn(l, 0, 31, number))
                    o.SetLayer(int(number));
                else
                    ctx_.Error("layer " + Shown(l) + " is out of the range 0 to 31");
            } else if (l.is_string() && runtime_.GetLayers().NameToLayer(l.get<std::string>()) >= 0) {
                o.SetLayer(runtime_.GetLayers().NameToLayer(l.get<std::string>()));
            } else {
                ctx_.Error("unknown layer " + Shown(l));
            }
        }
        if (desc.contains("active")) {
            ctx_.field = "active";
            if (desc["active"].is_boolean())
                o.SetActive(desc["active"].get<bool>());
            else
                ctx_.Error("expected a bool");
        }
        Transform& t = o.GetTransform();
        if (desc.contains("position")) {
            // ReadVector leaves z alone when only two numbers are given, so the start value
            // matters: [3, 4] on a template root at z 5 gives (3, 4, 5), on a plain object (3, 4,
            // 0).
            glm::vec3 p = fromTemplate ? t.LocalPosition() : glm::vec3(0);
            if (ReadVector(desc["position"], "position", p)) t.SetLocalPosition(p);
        }
        if (desc.contains("rotation")) {
            ctx_.field = "rotation";
            const json& r = desc["rotation"];
            glm::vec3 e(0);
            float z = 0;
            // A single number turns about z only, while [x, y] leaves z at 0.
            if (r.is_number()) {
                if (ReadFloat(r, z, ctx_)) t.SetLocalEulerAngles({0, 0, z});
            } else if (ReadVector(r, "rotation", e))
                t.SetLocalEulerAngles(e);
        }
        if (desc.contains("scale")) {
            // Starts at 1 so that [2, 3] gives (2, 3, 1) and does not flatten z.
            glm::vec3 s(1);
            if (ReadVector(desc["scale"], "scale", s)) t.SetLocalScale(s);
        }
        ctx_.field.clear();
    }

    // On failure out may already hold the first numbers, so callers must apply it only when the
    // result is true.
    bool ReadVector(const json& v, const char* field, glm::vec3& out) {
        ctx_.field = field;
        if (!v.is_array() || v.size() < 2 || v.size() > 3) {
            ctx_.Error("expected [x, y] or [x, y, z]");
            return false;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) {
                ctx_.Error("expected numbers");
                return false;
            }
            if (!ReadFloat(v[i], out[int(i)], ctx_)) return false;
        }
        return true;
    }

    // Finds or makes the component and applies id and enabled at once; its registered fields wait
    // for ReadFields.
    void AddComponent(SceneObject& o, const json& desc, bool fromTemplate, PendingObject& pending) {
        ctx_.field.clear();
        ctx_.component.clear();
        if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) {
            ctx_.field = "components";
            ctx_.Error("each component needs a \"type\"");
            return;
        }
        std::string typeName = desc["type"].get<std::string>();
        ctx_.component = typeName;
        const TypeInfo* type = ComponentRegistry::Get().Find(typeName);
        if (!type || !type->isComponent) {
            ctx_.Error("unknown component type");
            return;
        }
        Component* c = nullptr;
        // On a template instance the first component of exactly this type is overridden in place.
        // If there is none, a new one is added as on a plain object.
        if (fromTemplate)
            for (auto& existing : o.Components())
                if (existing->Type() == type) {
                    c = existing.get();
                    break;
                }
        if (!c) {
            // RegisterType leaves create empty for abstract component types.
            if (!type->create) {
                ctx_.Error("component type cannot be made (abstract)");
                return;
            }
            std::unique_ptr<Component> made = type->create();
            c = o.AddComponent(std::move(made));
        }
        if (desc.contains("enabled")) {
            if (desc["enabled"].is_boolean())
                c->SetEnabled(desc["enabled"].get<bool>());
            else {
                ctx_.field = "enabled";
                ctx_.Error("expected a bool");
            }
        }
        if (desc.contains("id")) {
            ctx_.field = "id";
            if (!desc["id"].is_string())
                ctx_.Error("expected a string id");
            else if (!components_.emplace(desc["id"].get<std::string>(), c).second)
                ctx_.Error("duplicate id");
        }
        ctx_.field.clear();
        // Queued even after a bad "enabled" or "id", so the errors in its fields are found in the
        // same run.
        pending.components.push_back({c, &desc});
    }

    Runtime& runtime_;
    bool prototype_;
    LoadContext ctx_;
    std::unordered_map<std::string, SceneObject*> objects_;
    // Kept apart from object ids, so one id may name both an object and a component.
    std::unordered_map<std::string, Component*> components_;
    std::vector<PendingObject> pending_;
};

bool ContentLoader::Build(Runtime& runtime, const json& objects, const std::string& file, Scene* scene,
                          bool prototype, std::vector<SceneObject*>& roots,
                          std::vector<std::string>& errors) {
    // The list may already hold errors from other files, so success is judged by its growth, not
    // by its being empty.
    const size_t before = errors.size();
    Builder b(runtime, file, prototype, errors);
    std::vector<SceneObject*> built;
    for (const json& desc : objects)
        if (SceneObject* o = b.Create(desc, nullptr, "", 1)) built.push_back(o);
    b.ReadFields();
    if (errors.size() != before) {
        for (SceneObject* o : built)
            runtime.DestroyImmediate(o);
        return false;
    }
    // The scene and the caller's roots are touched only after full success, in the order of the
    // descriptions.
    for (SceneObject* o : built) {
        if (scene) runtime.AttachRoot(o, scene);
        roots.push_back(o);
    }
    return true;
}

} // namespace rg
