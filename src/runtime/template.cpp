/*
 * Loads a content file into a tree of prototype objects, and copies such trees into new ones. A
 * load accepts a file with one root object, puts its path on a chain kept in the runtime's session
 * and lets ContentLoader build the objects. A path already on the chain, or a chain at the depth
 * limit, ends the load with an error. Copying takes two passes that share a CopyContext: the first
 * creates objects and components and records which copy belongs to which source, the second copies
 * the authored fields.
 */
#include "runtime/template.hpp"

#include <algorithm>

#include "runtime/content_loader.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"

namespace rg {

namespace {
// The templates being built, outermost first: a template that is asked for again while it is
// being built includes itself.
struct TemplateBuildChain {
    std::vector<std::string> paths;
};

std::string ChainText(const std::vector<std::string>& paths, const std::string& last) {
    std::string text;
    for (const std::string& p : paths)
        text += p + " -> ";
    return text + last;
}

// A childless object counts 1 and a parent one more than its tallest child, so root, child and
// grandchild give 3.
int TreeHeight(const SceneObject& o) {
    int below = 0;
    for (Transform* child : o.GetTransform().Children())
        below = std::max(below, TreeHeight(child->Object()));
    return below + 1;
}
} // namespace

// The height is measured once here, so the tree must keep its shape afterwards for the stored
// value to hold.
Template::Template(SceneObject* root) : root_(root), height_(TreeHeight(*root)) {}

// The template owns the root it was given; nothing else may delete it.
Template::~Template() {
    delete root_;
}

const std::string& Template::Name() const {
    return root_->Name();
}

std::unique_ptr<Template> AssetLoader<Template>::Load(Assets& assets, const std::string& path,
                                                      std::string& error) {
    nlohmann::json doc;
    if (!assets.ReadJson(path, doc, error)) return nullptr;
    // Points into doc, so doc has to live until the build below is done.
    const nlohmann::json* objects = doc.is_object() && doc.contains("objects") ? &doc["objects"] : nullptr;
    if (!objects || !objects->is_array() || objects->size() != 1) {
        error = path + ": a template has an \"objects\" array with exactly one root object";
        return nullptr;
    }
    std::vector<std::string>& chain = assets.GetRuntime().Session<TemplateBuildChain>().paths;
    auto from = std::find(chain.begin(), chain.end(), path);
    if (from != chain.end()) {
        // The message starts where the path was first met: with a, b, c on the chain, asking for b
        // reports "b -> c -> b".
        error = "template cycle: " + ChainText({from, chain.end()}, path);
        return nullptr;
    }
    if (chain.size() >= size_t(ContentLoader::kMaxDepth)) {
        error = "templates nested deeper than " + std::to_string(ContentLoader::kMaxDepth) +
                " levels: " + ChainText(chain, path);
        return nullptr;
    }
    std::vector<SceneObject*> roots;
    std::vector<std::string> errors;
    struct InChain {
        std::vector<std::string>& chain;
        InChain(std::vector<std::string>& c, const std::string& p) : chain(c) { chain.push_back(p); }
        ~InChain() { chain.pop_back(); }
    };
    bool built = false;
    {
        // The path leaves the chain at the closing brace, whether the build succeeds, fails or
        // throws, so a later load of the same file is not taken for a cycle.
        InChain building(chain, path);
        built = ContentLoader::Build(assets.GetRuntime(), *objects, path, nullptr, true, roots, errors);
    }
    if (!built) {
        error.clear();
        for (auto& e : errors)
            error += (error.empty() ? "" : "\n") + e;
        return nullptr;
    }
    return std::make_unique<Template>(roots.front());
}

namespace {
// `make` gives a new detached object (or prototype) of a name.
template <class Make>
SceneObject* cloneObjects(Runtime& runtime, const SceneObject& src, Transform* parent, CopyContext& ctx,
                          const Make& make) {
    SceneObject* o = make(src.Name());
    o->SetTag(src.Tag());
    o->SetLayer(src.Layer());
    o->SetContentId(src.ContentId());
    if (!src.ActiveSelf()) o->SetActive(false);
    Transform& t = o->GetTransform();
    if (parent) t.SetParent(parent, false);
    // The local pose is written after the parent is set, so the source's local values are the ones
    // that stay.
    t.SetLocalPosition(src.GetTransform().LocalPosition());
    t.SetLocalRotation(src.GetTransform().LocalRotation());
    t.SetLocalScale(src.GetTransform().LocalScale());
    ctx.objects[&src] = o;
    for (auto& c : src.Components()) {
        const TypeInfo* type = c->Type();
        // A skipped component also stays out of ctx.components, which lets the field pass use
        // Type() without a null check.
        if (!type || !type->create) {
            runtime.Log().Error(src.Name() + ": component of an unregistered type is not copied");
            continue;
        }
        std::unique_ptr<Component> copy = type->create();
        Component* raw = copy.get();
        // The raw pointer is taken before the move below empties `copy`.
        ctx.components[c.get()] = raw;
        o->AddComponent(std::move(copy));
        if (!c->Enabled()) raw->SetEnabled(false);
    }
    for (Transform* child : src.GetTransform().Children())
        cloneObjects(runtime, child->Object(), &t, ctx, make);
    return o;
}
} // namespace

SceneObject* CloneTree(Runtime& runtime, const SceneObject& source, CopyContext& ctx, bool prototype) {
    auto make = [&runtime, prototype](const std::string& name) {
        return runtime.NewObject(name, nullptr, prototype);
    };
    SceneObject* root = cloneObjects(runtime, source, nullptr, ctx, make);
    // Fields after every object exists, so that inner references find their copies.
    for (auto& [src, dst] : ctx.components)
        for (const FieldInfo* f : src->Type()->fields)
            if (f->role == FieldRole::Authored) f->copy(src, const_cast<Component*>(dst), ctx);
    return root;
}

} // namespace rg
