/*
 * Writes a snapshot of the runtime's scenes as one JSON document: clock values and a flat list of
 * objects. dumpObject walks each root's subtree depth first, so a parent comes before its children
 * and the hierarchy can be read from the paths. Inactive objects are included.
 */
#include "runtime/state_dump.hpp"

#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"

namespace rg {
namespace {
json vec(glm::vec3 v) {
    return json::array({v.x, v.y, v.z});
}

void dumpObject(const SceneObject& o, const std::string& scene, json& out, DumpContext& ctx) {
    json obj;
    obj["path"] = o.Path();
    obj["scene"] = scene;
    obj["tag"] = o.Tag();
    obj["layer"] = o.Layer();
    obj["activeSelf"] = o.ActiveSelf();
    obj["activeInHierarchy"] = o.ActiveInHierarchy();
    const Transform& t = o.GetTransform();
    obj["position"] = vec(t.Position());
    obj["rotation"] = vec(t.EulerAngles());
    obj["scale"] = vec(t.LossyScale());
    // Starts as an array so that an object without components gives [] and not null.
    json comps = json::array();
    for (auto& c : o.Components()) {
        json cj;
        cj["type"] = c->Type() ? c->Type()->name : std::string("(unregistered)");
        cj["enabled"] = c->Enabled();
        json fields = json::object();
        // A component without a registered type keeps an empty fields object.
        if (c->Type()) {
            for (const FieldInfo* f : c->Type()->fields)
                fields[f->name] = f->dump(c.get(), ctx);
            // Reported values go into the same object as the fields, so one that shares a field's
            // name replaces it.
            for (const ReportedValue* r : c->Type()->reported)
                fields[r->name] = r->dump(c.get(), ctx);
        }
        cj["fields"] = fields;
        comps.push_back(cj);
    }
    obj["components"] = comps;
    out.push_back(obj);
    for (Transform* child : t.Children())
        dumpObject(child->Object(), scene, out, ctx);
}
} // namespace

json DumpState(Runtime& runtime) {
    json objects = json::array();
    // One context is passed through the whole dump, across objects and scenes.
    DumpContext ctx;
    for (auto& s : runtime.Scenes())
        for (SceneObject* r : s->Roots())
            dumpObject(*r, s->Name(), objects, ctx);
    json doc;
    doc["frame"] = runtime.GetClock().FrameCount();
    doc["time"] = runtime.GetClock().Time();
    doc["timeScale"] = runtime.GetClock().TimeScale();
    doc["objects"] = objects;
    return doc;
}

} // namespace rg
