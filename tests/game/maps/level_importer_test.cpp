// The level importer on small maps held in memory: every battlefield class becomes the scene
// object the game plays with, references become ids, and a broken reference, a missing or
// unknown property, a wrong type or bad level data are reported naming the map, the object
// and the property, with no scene written.
#include <map>

#include <gtest/gtest.h>

#include "game/maps/level_importer.hpp"

namespace {

using game::maps::Json;

// A map of 4 x 2 tiles of 64 pixels with one ground layer ("Soil") and the objects given.
Json SmallMap(const Json& objects) {
    // The tileset starts at tile number 1 and has two tiles, so 1 and 2 in the layer's data stand
    // for frames 0 and 1, and 0 for an empty cell. The eight numbers fill the 4 x 2 cells row by
    // row.
    return {
        {"type", "map"},
        {"orientation", "orthogonal"},
        {"width", 4},
        {"height", 2},
        {"tilewidth", 64},
        {"tileheight", 64},
        {"infinite", false},
        {"tilesets", Json::array({{{"firstgid", 1},
                                   {"name", "ground"},
                                   {"image", "ground.png"},
                                   {"tilecount", 2},
                                   {"columns", 2},
                                   {"tilewidth", 64},
                                   {"tileheight", 64}}})},
        {"layers", Json::array({{{"name", "Soil"},
                                 {"type", "tilelayer"},
                                 {"width", 4},
                                 {"height", 2},
                                 {"data", {1, 2, 1, 2, 0, 1, 1, 1}}},
                                {{"name", "Battlefield"}, {"type", "objectgroup"}, {"objects", objects}}})}};
}

// An object without a size. The class goes under the key "type", and x and y are in map pixels
// with y pointing down.
Json Point(int id, const std::string& name, const std::string& cls, float x, float y,
           Json props = Json::array()) {
    return {{"id", id}, {"name", name},  {"type", cls},        {"x", x},
            {"y", y},   {"point", true}, {"properties", props}};
}
// Here x and y are the upper left corner, so a scene position has to come from the middle: the 64
// x 64 rectangle at 0, 0 has its middle at pixel 32, 32.
Json Rect(int id, const std::string& name, const std::string& cls, float x, float y, float w, float h,
          Json props = Json::array()) {
    return {{"id", id}, {"name", name}, {"type", cls}, {"x", x},
            {"y", y},   {"width", w},   {"height", h}, {"properties", props}};
}
// A reference holds the number of the other object, not its name; the scene is expected to hold
// "#" and the name instead.
Json Ref(const std::string& name, int id) {
    return {{"name", name}, {"type", "object"}, {"value", id}};
}
Json Num(const std::string& name, double v) {
    return {{"name", name}, {"type", "float"}, {"value", v}};
}
Json Flag(const std::string& name, bool v) {
    return {{"name", name}, {"type", "bool"}, {"value", v}};
}

// Every class of the battlefield once, linked as a level links them.
Json EveryKind() {
    // The fault tests change entries by their place in this array, not by id: 0 is A, 6 Gate, 7
    // Span, 8 Pull, 11 Exit, 12 Goal and 14 Box. Inserting or reordering objects, or the
    // properties within one, means changing those indices too.
    return Json::array({
        Point(1, "A", "Node", 224, 32, {Ref("next", 2), Ref("leverNode", 3)}),
        Point(2, "W", "Node", 160, 32, {Ref("next", 4), Ref("wall", 10)}),
        Point(3, "L", "Node", 224, 96, {Ref("next", 2), Ref("lever", 12)}),
        Point(4, "B", "Node", 128, 32, {Ref("next", 5), Ref("bridge", 11)}),
        Point(5, "P", "Node", 32, 32, {Flag("forceRight", true)}),
        Point(6, "Out", "Node", 64, 96, {Ref("next", 5), Flag("hidden", true)}),
        Rect(10, "Gate", "Wall", 140, 0, 32, 64, {Num("health", 150), Ref("portal", 13)}),
        Rect(11, "Span", "Bridge", 64, 16, 64, 96, {Ref("lever", 12), Num("targetDown", 0.25)}),
        Point(12, "Pull", "Lever", 240, 96, {Num("deactivateSeconds", 8)}),
        Point(13, "Crack", "Rift", 96, 96),
        Rect(14, "In", "Window", 96, 0, 32, 32, {Ref("target", 15), Num("delay", 0.5)}),
        Rect(15, "Exit", "Window", 32, 64, 32, 32, {Ref("exitNode", 5)}),
        Rect(16, "Goal", "Portal", 0, 0, 64, 64),
        Point(17, "Spot", "TeleportSpot", 128, 96, {Ref("lookAt", 2)}),
        Point(18, "Box", "PowerUp", 192, 96),
    });
}

// Stands in for the content folders: a path is found only if it is a key of the map, letter for
// letter, so the tests also pin down how the importer joins a file name to the folder of the data
// file.
struct Files {
    std::map<std::string, Json> files;
    game::maps::ReadJsonFile Reader() {
        // The reader captures this object, so it must not be used after the Files it came from is
        // gone.
        return [this](const std::string& path, Json& out, std::string& error) {
            auto it = files.find(path);
            if (it == files.end()) {
                error = "file not found";
                return false;
            }
            out = it->second;
            return true;
        };
    }
    // Stores the map and its level data under fixed paths, then imports them. Map and scene get
    // defaults so that a test need give only the keys it is about.
    game::maps::ImportedLevel Import(const Json& objects, Json data = Json::object()) {
        files["maps/small.tmj"] = SmallMap(objects);
        // A key that is present with a null value counts as contained, so the case with a null map
        // reaches the importer unchanged.
        if (!data.contains("map")) data["map"] = "small.tmj";
        if (!data.contains("scene")) data["scene"] = "scenes/small.json";
        files["maps/small.json"] = data;
        return game::maps::ImportLevel("maps/small.json", Reader());
    }
};

// The scene object named `name` (searched through children), or null.
const Json* Find(const Json& objects, const std::string& name) {
    for (const Json& o : objects) {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            if (const Json* inner = Find(o["children"], name)) return inner;
    }
    return nullptr;
}
// Accepts null so that a Find can be passed straight in; an object that was not found then gives
// null, like a missing component.
const Json* Component(const Json* object, const std::string& type) {
    if (!object || !object->contains("components")) return nullptr;
    for (const Json& c : (*object)["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Puts all messages into one text, so a test can search them with a single find and print them
// when it fails.
std::string Joined(const std::vector<std::string>& errors) {
    std::string all;
    for (const std::string& e : errors)
        all += e + "\n";
    return all;
}

} // namespace

TEST(LevelImporter, EveryClassBecomesTheObjectTheGamePlaysWith) {
    Files f;
    game::maps::ImportedLevel level = f.Import(EveryKind());
    // A level with faults has a null scene, so the lookups below make sense only once this holds.
    ASSERT_TRUE(level.Ok()) << Joined(level.errors);
    EXPECT_EQ(level.scenePath, "scenes/small.json");
    const Json& objects = level.scene["objects"];

    // Map pixels become world units: one tile is one unit, y up, the map's middle at 0.
    const Json* a = Find(objects, "Node A");
    ASSERT_NE(a, nullptr);
    // Pixel 224 is 3.5 tiles, less half the width of 4 gives 1.5; pixel 32 down is 0.5 tiles,
    // taken from half the height of 2 tiles gives 0.5.
    EXPECT_EQ((*a)["position"], Json::array({1.5, 0.5}));
    // The id is the plain name from the map, while the scene object's name has "Node " in front.
    // References use the id.
    EXPECT_EQ((*a)["id"], "A");
    EXPECT_EQ((*Component(a, "Node"))["nextNode"], "#W");
    EXPECT_EQ((*Component(a, "Node"))["nextLeverNode"], "#L");
    EXPECT_EQ((*Component(Find(objects, "Node W"), "Node"))["destroyable"], "#Gate");
    EXPECT_EQ((*Component(Find(objects, "Node L"), "Node"))["lever"], "#Pull");
    EXPECT_EQ((*Component(Find(objects, "Node B"), "Node"))["bridge"], "#Span");
    EXPECT_EQ((*Component(Find(objects, "Node P"), "Node"))["forceRight"], true);
    // P ends the path: it has no "next" in the map, and its nextNode is null.
    EXPECT_TRUE((*Component(Find(objects, "Node P"), "Node"))["nextNode"].is_null());

    // A hidden node sits apart from the dotted path's nodes.
    const Json* hidden = Find(objects, "HiddenNodes");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ((*hidden)["children"][0]["name"], "Node Out");
    // A, W, L, B and P; the sixth node, Out, is hidden and counted in the other group.
    EXPECT_EQ(Find(objects, "Nodes")->at("children").size(), 5u);

    const Json* wall = Component(Find(objects, "Gate"), "Wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ((*wall)["health"], 150.0);
    EXPECT_EQ((*wall)["portal"], "#Crack");
    EXPECT_EQ((*wall)["samePositionAsWall"], false);
    EXPECT_EQ((*Find(objects, "Crack"))["template"], "templates/battlefield/rift.json");

    const Json* bridge = Component(Find(objects, "Span"), "Bridge");
    EXPECT_EQ((*bridge)["targetDown"], 0.25);
    EXPECT_EQ((*bridge)["downPerSecond"], 2.5); // the default
    const Json* lever = Component(Find(objects, "Pull"), "Lever");
    EXPECT_EQ((*lever)["deactivateSeconds"], 8.0);
    // The map's lever lists no actions. The link is stored on the bridge, whose "lever" property
    // refers to object 12, and the importer turns it round.
    EXPECT_EQ((*lever)["actions"], Json::array({"#Span"})); // what names the lever is what it drives

    const Json* entrance = Component(Find(objects, "In"), "ObjectsPortal");
    EXPECT_EQ((*entrance)["target"], "#Exit");
    EXPECT_EQ((*entrance)["delayTime"], 0.5);
    EXPECT_NE(Component(Find(objects, "In"), "BoxCollider2D"), nullptr) << "an entrance is a trigger";
    // Exit has no target of its own, only the node to walk on to, and so gets no trigger collider.
    EXPECT_EQ((*Component(Find(objects, "Exit"), "ObjectsPortal"))["goToNode"], "#P");
    EXPECT_EQ(Component(Find(objects, "Exit"), "BoxCollider2D"), nullptr);

    EXPECT_EQ((*Find(objects, "Goal"))["template"], "templates/battlefield/portal.json");
    // The middle of the rectangle, pixel 32, 32: 0.5 - 2 = -1.5 and 1 - 0.5 = 0.5.
    EXPECT_EQ((*Find(objects, "Goal"))["position"], Json::array({-1.5, 0.5}));
    EXPECT_EQ((*Component(Find(objects, "Spot"), "PlayerTP"))["lookAt"], "#W");
    const Json* box = Find(objects, "Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ((*box)["position"], Json::array({1.0, -0.5}));
    EXPECT_EQ(Find(objects, "PowerUps")->value("id", ""), "powerUps");

    // The ground layer is a tile grid of the tileset's frames; an empty cell is -1.
    const Json* ground = Component(Find(objects, "Soil"), "TileGrid");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ((*ground)["tiles"], Json::array({"maps/ground#0", "maps/ground#1"}));
    // Each tile number less the tileset's first number, 1: the data 1, 2, 1, 2, 0, 1, 1, 1 gives
    // these cells.
    EXPECT_EQ((*ground)["cells"], Json::array({0, 1, 0, 1, -1, 0, 0, 0}));
}

TEST(LevelImporter, TheLevelsDataIsLaidAroundTheMapAndMayAddToItsObjects) {
    Files f;
    // The level names its base as "base.json", which is looked for beside the level's data file in
    // maps.
    f.files["maps/base.json"] = {
        {"before", Json::array({{{"name", "Camera"}}, {{"name", "Hud"}, {"old", true}}})},
        {"after", Json::array({{{"name", "Alerts"}}})}};
    // Three ways for a level to add to the scene: objects of its own, a position borrowed from a
    // map object by name, and components laid onto a map object. Hud is in the base as well, to
    // show which one wins.
    Json data = {
        {"base", "base.json"},
        {"objects", Json::array({{{"name", "LevelManager"}},
                                 {{"name", "Hud"}, {"own", true}},
                                 {{"name", "Boxes"}, {"at", {{"mapPosition", "Box"}}}}})},
        {"mapObjects",
         {{"Crack", {{"components", Json::array({{{"type", "Spawner"}, {"canStartSpawn", true}}})}}},
          {"Pull", {{"components", Json::array({{{"type", "Lever"}, {"deactivateSeconds", 3}}})}}}}}};
    game::maps::ImportedLevel level = f.Import(EveryKind(), data);
    ASSERT_TRUE(level.Ok()) << Joined(level.errors);
    const Json& objects = level.scene["objects"];
    // The base's "before" objects open the scene and its "after" objects close it, with the
    // level's and the map's objects between them.
    EXPECT_EQ(objects.front()["name"], "Camera");
    EXPECT_EQ(objects.back()["name"], "Alerts");
    EXPECT_EQ((*Find(objects, "Hud"))["own"], true) << "a level object takes the base object's place";
    // The level's Hud replaces the base's whole object instead of merging with it, so keys found
    // only in the base are lost. Additions under mapObjects are merged.
    EXPECT_FALSE(Find(objects, "Hud")->contains("old"));
    // The position of Box on the map, 1 and -0.5, with a third coordinate of 0 added.
    EXPECT_EQ((*Find(objects, "Boxes"))["at"], Json::array({1.0, -0.5, 0.0}));
    // Crack had no Spawner from the map, so the component is added to it.
    EXPECT_NE(Component(Find(objects, "Crack"), "Spawner"), nullptr);
    const Json* lever = Component(Find(objects, "Pull"), "Lever");
    EXPECT_EQ((*lever)["deactivateSeconds"], 3) << "merged into the map's component";
    // The addition names only deactivateSeconds; the actions worked out from the bridge must
    // survive the merge.
    EXPECT_EQ((*lever)["actions"], Json::array({"#Span"}));
}

// Each case takes the faultless set of objects and breaks one thing in it, so the expected message
// can be traced to that single change.
TEST(LevelImporter, FaultsNameTheMapTheObjectAndTheProperty) {
    struct Case {
        const char* what;
        Json objects;
        const char* expected;
    };
    Json brokenRef = EveryKind();
    brokenRef[0]["properties"][0]["value"] = 99;
    Json wrongClass = EveryKind();
    wrongClass[0]["properties"][0]["value"] = 10; // a wall as the next node
    Json missing = EveryKind();
    // The portal reference stays, so that health is the only required property taken away.
    missing[6]["properties"] = Json::array({Ref("portal", 13)}); // no health
    Json wrongType = EveryKind();
    wrongType[8]["properties"][0] = {{"name", "deactivateSeconds"}, {"type", "string"}, {"value", "8"}};
    Json unknown = EveryKind();
    unknown[12]["properties"] = Json::array({Num("speed", 2)});
    Json noClass = EveryKind();
    noClass[14]["type"] = "";
    Json sameName = EveryKind();
    // Spot is object 17 and comes first, so the later object, 18, is the one reported.
    sameName[14]["name"] = "Spot";
    Json pointWall = EveryKind();
    // One side of 0 is enough to fail: the height stays 64.
    pointWall[6]["width"] = 0;
    Json idleLever = EveryKind();
    // Clearing the bridge's properties removes its reference to the lever. The fault is then
    // reported on the lever, although the bridge was the object changed.
    idleLever[7]["properties"] = Json::array();
    Json lostExit = EveryKind();
    // Only a window that another one leads to needs an exit node, and In still has Exit as its
    // target.
    lostExit[11]["properties"] = Json::array();
    const Case cases[] = {
        {"broken reference", brokenRef,
         "maps/small.tmj: object 'A' (Node, id 1): property 'next': refers to object 99, which is not in the "
         "map"},
        {"reference to the wrong class", wrongClass,
         "maps/small.tmj: object 'A' (Node, id 1): property 'next': refers to 'Gate' (Wall); expected a "
         "Node"},
        {"missing property", missing,
         "maps/small.tmj: object 'Gate' (Wall, id 10): property 'health': is missing (float, required)"},
        {"wrong type", wrongType,
         "maps/small.tmj: object 'Pull' (Lever, id 12): property 'deactivateSeconds': is of type 'string'; "
         "expected float"},
        {"unknown property", unknown,
         "maps/small.tmj: object 'Goal' (Portal, id 16): property 'speed': not a property of Portal"},
        {"no class", noClass, "maps/small.tmj: object 'Box' (no class, id 18): has no class"},
        {"two objects of one name", sameName,
         "maps/small.tmj: object 'Spot' (PowerUp, id 18): has the same name as object 17"},
        {"a wall without a size", pointWall,
         "maps/small.tmj: object 'Gate' (Wall, id 10): must be a rectangle"},
        {"a bridge without its lever leaves the lever idle", idleLever,
         "maps/small.tmj: object 'Pull' (Lever, id 12): drives nothing"},
        {"a window led to with no node to walk on to", lostExit,
         "maps/small.tmj: object 'Exit' (Window, id 15): property 'exitNode': is missing"},
    };
    for (const Case& c : cases) {
        // A fresh Files for each case keeps one case's map and data out of the next.
        Files f;
        game::maps::ImportedLevel level = f.Import(c.objects);
        EXPECT_FALSE(level.Ok()) << c.what;
        EXPECT_TRUE(level.scene.is_null()) << c.what << ": no scene for a level with faults";
        // The expected text has only to occur among the messages, so a case may report further
        // faults and still pass.
        EXPECT_NE(Joined(level.errors).find(c.expected), std::string::npos) << c.what << ", reported:\n"
                                                                            << Joined(level.errors);
    }
}

TEST(LevelImporter, FaultsInTheLevelsDataNameTheFileAndTheKey) {
    struct Case {
        const char* what;
        Json data;
        const char* expected;
    };
    // File names are taken relative to maps, where the data file lies: "other.tmj" is sought as
    // maps/other.tmj, and two steps up from maps end outside the content. Import supplies a map
    // and a scene where a case gives none.
    const Case cases[] = {
        {"no map", {{"map", nullptr}}, "maps/small.json: 'map' must name a file"},
        {"a map that is not there", {{"map", "other.tmj"}}, "maps/other.tmj: file not found"},
        {"a map outside the content",
         {{"map", "../../etc/passwd"}},
         "'map': '../../etc/passwd' leaves the content folders"},
        {"an unknown key", {{"wave", 1}}, "maps/small.json: 'wave' is not a key of a level data file"},
        {"a position of no map object",
         {{"objects", Json::array({{{"at", {{"mapPosition", "Nowhere"}}}}})}},
         "maps/small.json: objects: 'mapPosition' \"Nowhere\" names no object of the map"},
        {"an addition to no map object",
         {{"mapObjects", {{"Nowhere", Json::object()}}}},
         "maps/small.json: mapObjects: 'Nowhere': no battlefield object of the map has this name"},
        {"an addition renaming a map object",
         {{"mapObjects", {{"Gate", {{"name", "Other"}}}}}},
         "maps/small.json: mapObjects: 'Gate': 'name' comes from the map"},
    };
    for (const Case& c : cases) {
        Files f;
        // The map objects are the faultless set, so a fault reported here comes from the level's
        // data.
        game::maps::ImportedLevel level = f.Import(EveryKind(), c.data);
        EXPECT_FALSE(level.Ok()) << c.what;
        EXPECT_NE(Joined(level.errors).find(c.expected), std::string::npos) << c.what << ", reported:\n"
                                                                            << Joined(level.errors);
    }
}
