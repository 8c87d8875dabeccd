// The map's objects become scene objects.
//   the schema     which properties each class takes, of which type
//   reading        an object's properties checked against the schema, references resolved
//   emitting       ground, decorations, then each battlefield class
//   assembling     the pieces under their group objects
#include "game/maps/battlefield_import.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace game::maps {
namespace {

// ---------------------------------------------------------------- the schema

enum class Kind { Bool, Float, Object };

// One property a class accepts. `refersTo` is compared as a string once the kind is Object, so an
// Object row must name a class there; the other kinds leave it null.
struct PropertyRule {
    const char* name;
    Kind kind;
    const char* refersTo; // the class an object property must refer to
    bool required;
};

// A class with an empty property list accepts none, and a property set on such an object is
// reported as an error.
struct ClassRule {
    const char* name;
    std::vector<PropertyRule> properties;
};

// Built on the first call and kept for the whole run, so the pointers FindClass hands out stay
// valid. A class added here also needs a branch in Battlefield; without one its objects would pass
// the checks and produce no piece.
const std::vector<ClassRule>& Schema() {
    static const std::vector<ClassRule> classes = {
        {"Node",
         {{"next", Kind::Object, "Node", false},
          {"leverNode", Kind::Object, "Node", false},
          {"forceRight", Kind::Bool, nullptr, false},
          {"hidden", Kind::Bool, nullptr, false},
          {"wall", Kind::Object, "Wall", false},
          {"bridge", Kind::Object, "Bridge", false},
          {"lever", Kind::Object, "Lever", false}}},
        {"Wall",
         {{"health", Kind::Float, nullptr, true},
          {"portal", Kind::Object, "Rift", false},
          {"flip", Kind::Bool, nullptr, false}}},
        {"Bridge",
         {{"lever", Kind::Object, "Lever", false},
          {"targetDown", Kind::Float, nullptr, false},
          {"downPerSecond", Kind::Float, nullptr, false}}},
        {"Lever",
         {{"deactivateSeconds", Kind::Float, nullptr, true}, {"lever", Kind::Object, "Lever", false}}},
        {"Window",
         {{"target", Kind::Object, "Window", false},
          {"delay", Kind::Float, nullptr, false},
          {"exitNode", Kind::Object, "Node", false}}},
        {"Portal", {}},
        {"Rift", {}},
        {"TeleportSpot", {{"lookAt", Kind::Object, "Node", false}}},
        {"PowerUp", {}},
    };
    return classes;
}

// Null stands for an unknown class, which includes the empty class name of an object that was
// given none.
const ClassRule* FindClass(const std::string& name) {
    for (const ClassRule& c : Schema())
        if (name == c.name) return &c;
    return nullptr;
}

const char* KindName(Kind k) {
    switch (k) {
    case Kind::Bool:
        return "bool";
    case Kind::Float:
        return "float";
    case Kind::Object:
        return "object";
    }
    return "";
}

// The layer "Enemy": only enemies go through windows.
constexpr int kEnemyLayerMask = 1 << 8;

// Keeps four decimals, which hides the noise of widening a float to double: 0.1f arrives as about
// 0.1000000015 and leaves as 0.1.
double Round(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

Json Vec(glm::vec2 v) {
    return Json::array({Round(v.x), Round(v.y)});
}

// ---------------------------------------------------------------- reading

class Importer {
public:
    Importer(const TiledMap& map, BattlefieldScene& out, std::vector<std::string>& errors)
        : map_(map), out_(out), errors_(errors) {}

    // Names and positions come first, then the pieces, then the checks that compare objects with
    // one another. Problems are collected and the run goes on, so one import can report many of
    // them. The scene may then be filled in part, and an empty error list is the sign of a
    // complete one.
    void Run() {
        CheckNames();
        Ground();
        for (const MapObject& o : map_.objects)
            if (o.gid) Decoration(o);
        for (const MapObject& o : map_.objects)
            if (!o.gid) Battlefield(o);
        CheckWindows();
        CheckRifts();
    }

private:
    std::string Where(const MapObject& o) const {
        return map_.path + ": object '" + o.name + "' (" + (o.type.empty() ? "no class" : o.type) + ", id " +
               std::to_string(o.id) + ")";
    }
    void Error(const MapObject& o, const std::string& what) { errors_.push_back(Where(o) + ": " + what); }
    void Error(const MapObject& o, const std::string& property, const std::string& what) {
        errors_.push_back(Where(o) + ": property '" + property + "': " + what);
    }

    // Map pixels to world units: one tile is one unit, y up, the map's middle at the origin.
    glm::vec2 World(glm::vec2 px) const {
        // Example with 32-pixel tiles and a map of 20 by 10 tiles: pixel (0, 0) becomes (-10, 5)
        // and pixel (640, 320) becomes (10, -5). The vertical term is subtracted because map
        // pixels count downwards.
        return {px.x / float(map_.tileWidth) - 0.5f * float(map_.width),
                0.5f * float(map_.height) - px.y / float(map_.tileHeight)};
    }
    // For sizes: scaled like World but neither shifted nor flipped, so 64 by 32 pixels with
    // 32-pixel tiles is 2 by 1 units.
    glm::vec2 Units(glm::vec2 px) const {
        return {px.x / float(map_.tileWidth), px.y / float(map_.tileHeight)};
    }
    // The middle of a rectangle (or the point itself).
    glm::vec2 Centre(const MapObject& o) const { return World(o.position + o.size * 0.5f); }

    void CheckNames() {
        std::map<std::string, int> seen;
        for (const MapObject& o : map_.objects) {
            // Tile objects are decoration and escape the naming rules. An empty name is skipped,
            // and a repeated one replaces the earlier position without an error.
            if (o.gid) {
                if (!o.name.empty()) out_.positions[o.name] = Centre(o);
                continue;
            }
            // The cast matters because isalnum is undefined for negative values, which the bytes
            // of non-ASCII letters can be where char is signed.
            const bool valid = !o.name.empty() && std::all_of(o.name.begin(), o.name.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
            });
            if (!valid)
                Error(o, "needs a name of letters, digits and '_' (the level's data refers to it by name)");
            else if (seen.count(o.name))
                Error(o, "has the same name as object " + std::to_string(seen[o.name]));
            // Recorded even after an error. With three objects of one name, the second is reported
            // against the first and the third against the second.
            seen[o.name] = o.id;
            out_.positions[o.name] = Centre(o);
        }
    }

    // The properties of `o` checked against its class: unknown ones, wrong types, missing
    // required ones and references to missing objects or objects of another class.
    bool CheckProperties(const MapObject& o, const ClassRule& rule) {
        // Collects the outcome instead of returning at the first fault, so the author of a map
        // sees the problems of an object together. FloatOr, BoolOr and Ref convert values without
        // testing their type, which is why Battlefield calls the emitters only after this returned
        // true.
        bool ok = true;
        for (const auto& [name, p] : o.properties) {
            const PropertyRule* s = nullptr;
            for (const PropertyRule& candidate : rule.properties)
                if (name == candidate.name) s = &candidate;
            if (!s) {
                Error(o, name, "not a property of " + std::string(rule.name));
                ok = false;
                continue;
            }
            // A whole number typed as "int" is accepted where a float is expected, so a health of
            // 100 passes in either form.
            const bool floatOk =
                s->kind == Kind::Float && (p.type == "float" || p.type == "int") && p.value.is_number();
            const bool boolOk = s->kind == Kind::Bool && p.type == "bool" && p.value.is_boolean();
            const bool objectOk =
                s->kind == Kind::Object && p.type == "object" && p.value.is_number_integer();
            if (!floatOk && !boolOk && !objectOk) {
                Error(o, name, "is of type '" + p.type + "'; expected " + KindName(s->kind));
                ok = false;
                continue;
            }
            // Id 0 means that the reference was left empty. It is accepted here and read as null
            // by Ref.
            if (s->kind == Kind::Object && p.value.get<int>() != 0) {
                const MapObject* target = map_.Object(p.value.get<int>());
                if (!target) {
                    Error(o, name,
                          "refers to object " + std::to_string(p.value.get<int>()) +
                              ", which is not in the map");
                    ok = false;
                } else if (target->type != s->refersTo) {
                    Error(o, name,
                          "refers to '" + target->name + "' (" + target->type + "); expected a " +
                              s->refersTo);
                    ok = false;
                }
            }
        }
        // Tests presence and not the value: a required number set to 0 passes.
        for (const PropertyRule& s : rule.properties)
            if (s.required && !o.properties.count(s.name)) {
                Error(o, s.name, "is missing (" + std::string(KindName(s.kind)) + ", required)");
                ok = false;
            }
        return ok;
    }

    // The fallback stands in for an absent property only; a value of 0 written in the map is kept.
    float FloatOr(const MapObject& o, const char* name, float fallback) const {
        auto it = o.properties.find(name);
        return it == o.properties.end() ? fallback : it->second.value.get<float>();
    }
    bool BoolOr(const MapObject& o, const char* name, bool fallback) const {
        auto it = o.properties.find(name);
        return it == o.properties.end() ? fallback : it->second.value.get<bool>();
    }
    // The referenced object, or null for none (0 or absent).
    const MapObject* Ref(const MapObject& o, const char* name) const {
        auto it = o.properties.find(name);
        if (it == o.properties.end() || it->second.value.get<int>() == 0) return nullptr;
        return map_.Object(it->second.value.get<int>());
    }
    // Builds the "#name" form of a reference. It matches the "id" the emitters give an object,
    // which is the plain map name, so changing one side means changing the other.
    Json RefId(const MapObject& o, const char* name) const {
        const MapObject* r = Ref(o, name);
        return r ? Json("#" + r->name) : Json(nullptr);
    }

    // ---------------------------------------------------------------- emitting

    void Add(const std::string& group, const MapObject* from, Json object) {
        // Appended before the index is taken, so size() - 1 is this piece. An index is stored
        // because it stays right while the list grows. Ground and decoration pass no source object
        // and get no entry in byName.
        out_.pieces.push_back({group, std::move(object)});
        if (from) out_.byName[from->name] = out_.pieces.size() - 1;
    }

    // A sorting order that is missing or not a whole number falls back without an error.
    static int LayerOrder(const Properties& props, int fallback) {
        auto it = props.find("sortingOrder");
        return it != props.end() && it->second.value.is_number_integer() ? it->second.value.get<int>()
                                                                         : fallback;
    }

    // Turns each tile layer into one grid with its own list of distinct tiles; the cells hold
    // indices into that list. For the gids 5, 5, 0, 7 in a tileset whose first gid is 1, the tiles
    // end in "#4" and "#6" and the cells are 0, 0, -1, 1.
    void Ground() {
        for (size_t li = 0; li < map_.tileLayers.size(); ++li) {
            const TileLayer& layer = map_.tileLayers[li];
            std::vector<std::string> tiles;
            std::map<uint32_t, int> index;
            Json cells = Json::array();
            bool ok = true;
            for (uint32_t gid : layer.gids) {
                if (!gid) {
                    // An empty cell still takes its place in the array, since a cell's column and
                    // row follow from its position.
                    cells.push_back(-1);
                    continue;
                }
                // The flip flags are part of the gid, so this test has to come before the tileset
                // lookup, which needs the plain tile number.
                if (gid & kFlipBits) {
                    // `ok` also limits the messages to the first fault of a layer; a badly made
                    // layer would otherwise report every tile.
                    if (ok)
                        errors_.push_back(map_.path + ": layer '" + layer.name +
                                          "': flipped or turned tiles are not read");
                    ok = false;
                    continue;
                }
                const Tileset* ts = map_.TilesetOf(gid);
                if (!ts || ts->image.empty()) {
                    if (ok)
                        errors_.push_back(map_.path + ": layer '" + layer.name + "': tile " +
                                          std::to_string(gid) +
                                          (ts ? " is from a collection of images; tile layers take a tileset "
                                                "with one picture"
                                              : " is in no tileset of the map"));
                    ok = false;
                    continue;
                }
                // The size of the list before the push is the index the new tile is about to get.
                // For a gid seen before, try_emplace changes nothing and returns the stored index.
                auto [it, added] = index.try_emplace(gid, int(tiles.size()));
                if (added) {
                    // Cuts the extension and adds the tile's number within its set: "ground.png"
                    // with gid 7 and first gid 5 becomes "ground#2".
                    const std::string image = ts->image;
                    const std::string stem = image.substr(
                        0, image.size() - std::filesystem::path(image).extension().string().size());
                    tiles.push_back(stem + "#" + std::to_string(int(gid) - ts->firstGid));
                }
                cells.push_back(it->second);
            }
            // Faulty tiles added no cell, so the remaining ones would sit in the wrong columns.
            // The whole layer is dropped, and the next layer is still read.
            if (!ok) continue;
            // Without a sorting order of its own, a layer is placed by its index: the first gets
            // -100 and the third -98, so later layers are drawn over earlier ones.
            Json grid = {
                {"type", "TileGrid"},    {"tiles", tiles},
                {"columns", map_.width}, {"rows", map_.height},
                {"cells", cells},        {"sortingOrder", LayerOrder(layer.properties, -100 + int(li))}};
            Add("Ground", nullptr, {{"name", layer.name}, {"components", Json::array({grid})}});
        }
    }

    void Decoration(const MapObject& o) {
        // The lookup needs the gid without flip flags; o.gid keeps them for the mirror test
        // further down.
        const uint32_t gid = o.gid & ~kFlipBits;
        const Tileset* ts = map_.TilesetOf(gid);
        // The tile's number within its set. The -1 is not looked up, because the test for a
        // missing tileset comes first.
        const int local = ts ? int(gid) - ts->firstGid : -1;
        if (!ts || !ts->tileImages.count(local)) {
            Error(o, "its tile " + std::to_string(gid) + " is not a picture of a collection tileset");
            return;
        }
        const std::string image = ts->tileImages.at(local);
        std::string name = o.name;
        // An unnamed decoration is called after its tile's class or, failing that, its picture
        // file without folder and extension, as "bush" for "decor/bush.png".
        if (name.empty())
            name = ts->tileClasses.count(local) ? ts->tileClasses.at(local)
                                                : std::filesystem::path(image).stem().string();
        // A tile object is kept by its bottom left corner; lower ones stand in front.
        const glm::vec2 bottomLeft = World(o.position);
        const glm::vec2 size = Units(o.size);
        // On a layer without its own order, a picture whose bottom is at y 3.2 gets -33 and one at
        // -3.2 gets -27. The clamp keeps the shift within 8 either way, so a tall map cannot push
        // decoration far into the range of other things.
        const int order =
            LayerOrder(o.layerProperties, -30) + std::clamp(int(std::lround(-bottomLeft.y)), -8, 8);
        Json sprite = {
            {"type", "SpriteRenderer"}, {"sprite", image}, {"sortingOrder", order}, {"size", Vec(size)}};
        if (o.gid & 0x80000000u) sprite["flipX"] = true;
        // The scene places a sprite by its middle, so half the size is added: a 2 by 1 picture
        // with its corner at (1, 2) goes to (2, 2.5).
        Add("Decor", nullptr,
            {{"name", name},
             {"position", Vec(bottomLeft + glm::vec2(size.x, size.y) * 0.5f)},
             {"components", Json::array({sprite})}});
    }

    // Chooses the emitter by class. An object of unknown class or with a faulty property is
    // reported and produces no piece, while the rest of the map is still imported.
    void Battlefield(const MapObject& o) {
        const ClassRule* rule = FindClass(o.type);
        if (!rule) {
            Error(o, o.type.empty()
                         ? "has no class; give it one of Node, Wall, Bridge, Lever, Window, Portal, Rift, "
                           "TeleportSpot, PowerUp"
                         : "'" + o.type + "' is not a class the importer knows");
            return;
        }
        if (!CheckProperties(o, *rule)) return;
        const std::string type = o.type;
        if (type == "Node")
            Node(o);
        else if (type == "Wall")
            Wall(o);
        else if (type == "Bridge")
            Bridge(o);
        else if (type == "Lever")
            Lever(o);
        else if (type == "Window")
            Window(o);
        else if (type == "Portal")
            Portal(o);
        else if (type == "Rift")
            Rift(o);
        else if (type == "TeleportSpot")
            Spot(o);
        else if (type == "PowerUp")
            Add("PowerUps", &o, {{"name", o.name}, {"position", Vec(Centre(o))}});
    }

    // Reports the problem itself, so a caller simply returns. A point object has no size and fails
    // here.
    bool NeedsSize(const MapObject& o) {
        if (o.size.x > 0 && o.size.y > 0) return true;
        Error(o, "must be a rectangle: its size is the size it is drawn");
        return false;
    }

    void Node(const MapObject& o) {
        // nextNode is written even when there is none, as null; the other links appear only when
        // the map sets them.
        Json node = {{"type", "Node"}, {"nextNode", RefId(o, "next")}};
        if (Ref(o, "leverNode")) node["nextLeverNode"] = RefId(o, "leverNode");
        if (BoolOr(o, "forceRight", false)) node["forceRight"] = true;
        if (Ref(o, "lever")) node["lever"] = RefId(o, "lever");
        // The scene's field names differ from the map's here: "wall" becomes "destroyable", as
        // "leverNode" became "nextLeverNode" above.
        if (Ref(o, "wall")) node["destroyable"] = RefId(o, "wall");
        if (Ref(o, "bridge")) node["bridge"] = RefId(o, "bridge");
        // A hidden node (the way out of a rift) is walked but not dotted: the path dots draw
        // the "Nodes" group only.
        Add(BoolOr(o, "hidden", false) ? "HiddenNodes" : "Nodes", &o,
            {{"name", "Node " + o.name},
             {"id", o.name},
             {"position", Vec(Centre(o))},
             {"components", Json::array({node})}});
    }

    void Wall(const MapObject& o) {
        if (!NeedsSize(o)) return;
        const glm::vec2 size = Units(o.size);
        Json wall = {
            {"type", "Wall"}, {"health", FloatOr(o, "health", 100)}, {"flip", BoolOr(o, "flip", false)}};
        if (Ref(o, "portal")) {
            wall["portal"] = RefId(o, "portal");
            wall["samePositionAsWall"] = false; // the rift opens where the map puts it
        }
        // The empty group puts the piece at the root of the scene (see Assemble). Sprite and
        // collider get the same size, so the wall blocks exactly where it is drawn.
        Add("", &o,
            {{"name", o.name},
             {"id", o.name},
             {"template", "templates/battlefield/wall.json"},
             {"position", Vec(Centre(o))},
             {"components", Json::array({{{"type", "SpriteRenderer"}, {"size", Vec(size)}},
                                         wall,
                                         {{"type", "BoxCollider2D"}, {"size", Vec(size)}}})}});
    }

    void Bridge(const MapObject& o) {
        if (!NeedsSize(o)) return;
        const float down = FloatOr(o, "targetDown", 0.4f), speed = FloatOr(o, "downPerSecond", 2.5f);
        const glm::vec2 size = Units(o.size);
        // With the default targetDown of 0.4, a bridge 1.3 units high fails (0.9 is left) and one
        // of 2 passes (1.6 is left). Both tests are written as a negated condition, so a value
        // that is not a number fails too. The piece is still added after an error.
        if (!(size.y - down >= 1))
            Error(o, "targetDown", "must be at least one unit below the bridge's height");
        if (!(speed > 0)) Error(o, "downPerSecond", "must be above 0");
        Add("", &o,
            {{"name", o.name},
             {"id", o.name},
             {"position", Vec(Centre(o))},
             {"components",
              Json::array({{{"type", "SpriteRenderer"},
                            {"sprite", "sprites/level/bridge#Deck"},
                            {"sortingOrder", 4},
                            {"size", Vec(size)}},
                           {{"type", "Bridge"}, {"targetDown", down}, {"downPerSecond", speed}}})}});
    }

    void Lever(const MapObject& o) {
        // What a lever drives names it: bridges and levers with a 'lever' property.
        Json actions = Json::array();
        // The map stores the link on the driven object, so the whole map is searched for objects
        // that point back at this lever. The null test on Ref has to stand before the access to
        // its id.
        for (const MapObject& other : map_.objects)
            if ((other.type == "Bridge" || other.type == "Lever") && Ref(other, "lever") &&
                Ref(other, "lever")->id == o.id)
                actions.push_back("#" + other.name);
        if (actions.empty()) {
            Error(o, "drives nothing: give a Bridge (or another Lever) a 'lever' property that refers to it");
            return;
        }
        Add("", &o,
            {{"name", o.name},
             {"id", o.name},
             {"template", "templates/battlefield/lever.json"},
             {"position", Vec(Centre(o))},
             {"components", Json::array({{{"type", "Lever"},
                                          {"deactivateSeconds", FloatOr(o, "deactivateSeconds", 10)},
                                          {"actions", actions}}})}});
    }

    void Window(const MapObject& o) {
        if (!NeedsSize(o)) return;
        const glm::vec2 size = Units(o.size);
        // Having a target is what makes a window an entrance. An entrance gets a delay, the idle
        // picture and a trigger; a window without one gets the open picture and no collider.
        const bool entrance = Ref(o, "target") != nullptr;
        Json portal = {{"type", "ObjectsPortal"}, {"tpAllowed", kEnemyLayerMask}};
        if (entrance) {
            portal["target"] = RefId(o, "target");
            portal["delayTime"] = FloatOr(o, "delay", 1);
        } else if (o.properties.count("delay")) {
            // Reported so that the setting is not silently ignored; the window itself is still
            // emitted.
            Error(o, "delay", "only an entrance (a window with a target) has a delay");
        }
        if (Ref(o, "exitNode")) portal["goToNode"] = RefId(o, "exitNode");
        Json components =
            Json::array({{{"type", "SpriteRenderer"},
                          {"sprite", entrance ? "sprites/level/window#Idle" : "sprites/level/window#Open_1"},
                          {"sortingOrder", 6},
                          {"size", Vec(size)}},
                         portal});
        // The trigger covers 72 % of the width and the full height: a window 2 units wide is
        // entered over the middle 1.44.
        if (entrance)
            components.push_back(
                {{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", Vec(size * glm::vec2(0.72f, 1))}});
        Add("", &o,
            {{"name", o.name}, {"id", o.name}, {"position", Vec(Centre(o))}, {"components", components}});
    }

    void Portal(const MapObject& o) {
        if (!NeedsSize(o)) return;
        const glm::vec2 size = Units(o.size);
        // The collider is smaller than the picture, 70 % of its width and 87.5 % of its height: 2
        // by 2 units give 1.4 by 1.75.
        Add("", &o,
            {{"name", o.name},
             {"id", o.name},
             {"template", "templates/battlefield/portal.json"},
             {"position", Vec(Centre(o))},
             {"components",
              Json::array({{{"type", "SpriteRenderer"}, {"size", Vec(size)}},
                           {{"type", "BoxCollider2D"}, {"size", Vec(size * glm::vec2(0.7f, 0.875f))}}})}});
    }

    void Rift(const MapObject& o) {
        // Takes no size from the map, so a rift may be drawn as a point; what it consists of comes
        // from the template.
        Add("", &o,
            {{"name", o.name},
             {"id", o.name},
             {"template", "templates/battlefield/rift.json"},
             {"position", Vec(Centre(o))}});
    }

    void Spot(const MapObject& o) {
        Json spot = {{"type", "PlayerTP"}};
        // The field is left out when the map sets no node.
        if (Ref(o, "lookAt")) spot["lookAt"] = RefId(o, "lookAt");
        Add("TeleportSpots", &o,
            {{"name", o.name},
             {"id", o.name},
             {"template", "templates/player/teleport_spot.json"},
             {"position", Vec(Centre(o))},
             {"components", Json::array({spot})}});
    }

    // A window some entrance leads to must say where enemies walk on from.
    void CheckWindows() {
        for (const MapObject& o : map_.objects) {
            if (o.type != "Window") continue;
            const MapObject* target = Ref(o, "target");
            // The error is put on the window that lacks the node, not on the entrance. Two
            // entrances leading to the same window report it twice.
            if (target && target->type == "Window" && !Ref(*target, "exitNode"))
                Error(*target, "exitNode",
                      "is missing: '" + o.name + "' leads here, so enemies need a node to walk on to");
            // Being targeted is recorded on the other window, hence the second pass over the map.
            // A window may be both entrance and target; one that is neither is reported as
            // unconnected.
            bool targeted = false;
            for (const MapObject& other : map_.objects)
                if (other.type == "Window" && Ref(other, "target") && Ref(other, "target")->id == o.id)
                    targeted = true;
            if (!target && !targeted) Error(o, "is neither an entrance (no target) nor the target of one");
        }
    }

    // Looks from the rift back to the walls, as the link is stored on the wall. One wall is
    // enough, and several may share a rift.
    void CheckRifts() {
        for (const MapObject& o : map_.objects) {
            if (o.type != "Rift") continue;
            bool opened = false;
            for (const MapObject& w : map_.objects)
                if (w.type == "Wall" && Ref(w, "portal") && Ref(w, "portal")->id == o.id) opened = true;
            if (!opened) Error(o, "no wall opens it: give a Wall a 'portal' property that refers to it");
        }
    }

    // Borrowed from the caller of ImportBattlefield, where the importer lives just for the one
    // call to Run.
    const TiledMap& map_;
    BattlefieldScene& out_;
    std::vector<std::string>& errors_;
};

} // namespace

// Pieces and errors are appended to what `out` and `errors` already hold. Importing two maps into
// the same objects would mix their pieces, so pass fresh ones for each map.
void ImportBattlefield(const TiledMap& map, BattlefieldScene& out, std::vector<std::string>& errors) {
    Importer(map, out, errors).Run();
}

// Copies the pieces into their groups and leaves the scene unchanged, so it can be called
// repeatedly. A piece whose group is not in the table would be left out silently; a new group name
// used in Add needs a row here.
std::vector<Json> BattlefieldScene::Assemble() const {
    // The order of the rows is the order of the roots. The row without an id has no group object:
    // its pieces, such as walls and bridges, become roots themselves between Decor and Nodes.
    static const struct {
        const char* name;
        const char* id;
    } groups[] = {{"Ground", "ground"},
                  {"Decor", "decor"},
                  {"", nullptr},
                  {"Nodes", "nodes"},
                  {"HiddenNodes", "hiddenNodes"},
                  {"TeleportSpots", "teleportSpots"},
                  {"PowerUps", "powerUps"}};
    std::vector<Json> roots;
    for (const auto& g : groups) {
        Json children = Json::array();
        // Going through the pieces once per group keeps the order in which they were added within
        // each group.
        for (const Piece& p : pieces)
            if (p.group == g.name) {
                if (g.id)
                    children.push_back(p.object);
                else
                    roots.push_back(p.object);
            }
        // Nodes and the power-up places are looked for by the level even when there are none.
        const bool always = std::string(g.name) == "Nodes" || std::string(g.name) == "PowerUps";
        // Other groups, such as Decor or HiddenNodes, are left out when they have no pieces.
        if (g.id && (!children.empty() || always))
            roots.push_back({{"name", g.name}, {"id", g.id}, {"children", children}});
    }
    return roots;
}

} // namespace game::maps
