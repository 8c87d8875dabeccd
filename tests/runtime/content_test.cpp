// Content: scenes and templates with references and overrides, errors that name file, object
// and field, single and asynchronous loads, layers, combined scene indexes, records with kinds.
#include <algorithm>
#include <fstream>

#include <gmock/gmock.h>

#include "runtime/content_checker.hpp"
#include "runtime/content_loader.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/state_dump.hpp"
#include "runtime/template.hpp"
#include "runtime_fixture.hpp"

namespace {

// Has one field of each sort the loader deals with: a template, a reference to an object of the
// same scene, a list, a required number and a state value.
class Spawner : public rg::Component {
public:
    rg::Template* enemy = nullptr;
    rg::SceneObject* node = nullptr;
    std::vector<float> times;
    int count = 3;
    int spawned = 0; // state
};

// A long-lived record read from a resource folder.
struct Gun : rg::Record {
    std::string name;
    int damage = 1;
    bool dontLoad = false;
};

// An abstract record base with two kinds, as weapons are.
struct Arm : rg::Record {
    std::string name;
    // Each kind computes this differently, so its value shows which class a file was really made
    // into: a spear of length 3 gives 3, a sling with 2 stones gives 20.
    virtual int Reach() const = 0;
};
struct Spear final : Arm {
    int length = 2;
    int Reach() const override { return length; }
};
struct Sling final : Arm {
    int stones = 1;
    int Reach() const override { return 10 * stones; }
};

} // namespace

// The string is the name that content files and error messages use; it needn't match the C++ name.
RG_REGISTER_TYPE(Gun, "TestGun") {
    type.Field("name", &Gun::name).Field("damage", &Gun::damage).Field("dontLoad", &Gun::dontLoad);
}
// The base is registered although it can't be made: its kinds take over the field "name" from it,
// and the errors can name it.
RG_REGISTER_TYPE(Arm, "TestArm") {
    type.Field("name", &Arm::name);
}
RG_REGISTER_TYPE(Spear, "TestSpear") {
    type.Base<Arm>().Field("length", &Spear::length);
}
RG_REGISTER_TYPE(Sling, "TestSling") {
    type.Base<Arm>().Field("stones", &Sling::stones);
}

// `count` has to be given in a file even though the member has a default. `spawned` is registered
// as state, and the state dump lists it beside the fields.
RG_REGISTER_TYPE(Spawner, "TestSpawner") {
    type.Field("enemy", &Spawner::enemy)
        .Field("node", &Spawner::node)
        .Field("times", &Spawner::times)
        .Required("count", &Spawner::count)
        .State("spawned", &Spawner::spawned);
}

// Asks, while its scene is being built, for another scene and for its own object's end.
class Redirect : public rg::Component {
public:
    std::string next;
    // Runs while the loader is still building the scene, so neither request may be carried out on
    // the spot. With an empty `next` only the object's own end is asked for.
    void OnCreate() override {
        if (!next.empty()) GetRuntime().LoadScene(next);
        GetRuntime().Destroy(&Object());
    }
};
RG_REGISTER_TYPE(Redirect, "TestRedirect") {
    type.Field("next", &Redirect::next);
}

// Content in a temporary folder as the only content root.
class ContentTest : public ::testing::Test {
protected:
    // The process id and the test's name give each test its own folder, and leftovers are removed
    // before writing. The index points "Level - 1" to a file that isn't written here; tests that
    // load it write it first. next.json and the enemy template are defaults that a test may
    // overwrite.
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("riftguard-content-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        Write("scenes/index.json", R"({"Level - 1": "scenes/level_1.json", "Next": "scenes/next.json"})");
        Write("scenes/next.json", R"({"objects": []})");
        Write("templates/enemy.json", R"({"objects": [{"name": "Enemy", "tag": "Enemy",
            "components": [{"type": "TestSpawner", "count": 1}],
            "children": [{"name": "HealthUI", "position": [0, 1]}]}]})");
    }
    // The runtime goes first, because its data folder lies inside the folder being removed.
    void TearDown() override {
        runtime.reset();
        std::filesystem::remove_all(root);
    }
    // Replaces a file that exists. The stream is a temporary and closes at the end of the
    // statement, so the text is complete before a runtime reads it.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    // Starts a runtime on the files as they are now. A second call destroys the runtime before it,
    // so references and pointers taken from the earlier one must not be used afterwards.
    rg::Runtime& Make() {
        rg::RuntimeOptions o;
        o.contentRoots = {root};
        o.dataFolder = root / "data";
        runtime = std::make_unique<rg::Runtime>(o);
        runtime->Log().SetEchoLevel(rg::LogLevel::Error);
        return *runtime;
    }
    std::filesystem::path root;
    std::unique_ptr<rg::Runtime> runtime;
};

TEST_F(ContentTest, SceneLoadsWithReferencesTemplatesAndOverrides) {
    Write("scenes/level_1.json", R"({"objects": [
        {"id": "start", "name": "Start", "position": [-5, 2], "rotation": 90},
        {"name": "Waves", "components": [{"type": "TestSpawner", "enemy": "templates/enemy.json",
            "node": "#start", "times": [1, 2.5], "count": 2}]},
        {"template": "templates/enemy.json", "name": "Boss", "position": [3, 0],
            "components": [{"type": "TestSpawner", "count": 7}]}
    ]})");
    rg::Runtime& rt = Make();
    rg::Scene* s = rt.LoadSceneNow("Level - 1");
    ASSERT_NE(s, nullptr) << (rt.LastLoadErrors().empty() ? "" : rt.LastLoadErrors()[0]);
    EXPECT_EQ(s->Name(), "Level - 1");
    auto* waves = rt.FindByName("Waves")->GetComponent<Spawner>();
    // "#start" is matched with the object's id, while FindByName looks for its name "Start"; both
    // must lead to the same object.
    EXPECT_EQ(waves->node, rt.FindByName("Start"));
    EXPECT_EQ(waves->times, (std::vector<float>{1, 2.5f}));
    ASSERT_NE(waves->enemy, nullptr);
    // The template can be read through its root without being placed in the scene; 1 is the y of
    // HealthUI in enemy.json.
    EXPECT_EQ(waves->enemy->Root().FindChild("HealthUI")->GetTransform().LocalPosition().y, 1.0f);
    auto* boss = rt.FindByName("Boss");
    // The scene's entry for TestSpawner changes the component that came with the template: 7
    // replaces its 1. What the scene leaves out, such as the tag and the child, stays as in the
    // template.
    EXPECT_EQ(boss->GetComponent<Spawner>()->count, 7);
    EXPECT_EQ(boss->Tag(), "Enemy");
    EXPECT_NE(boss->FindChild("HealthUI"), nullptr);
    EXPECT_EQ(boss->GetTransform().Position().x, 3.0f);
    EXPECT_NEAR(rt.FindByName("Start")->GetTransform().EulerAngles().z, 90.0f, 1e-4f);

    // The dump lists every object with its registered fields.
    nlohmann::json dump = rg::DumpState(rt);
    // Without this flag the test would pass even if the dump had no entry for Waves, since the
    // checks in the loop would simply not run.
    bool found = false;
    for (auto& o : dump["objects"])
        if (o["path"] == "Waves") {
            found = true;
            EXPECT_EQ(o["components"][0]["fields"]["count"], 2);
            // The dump writes a reference as the name of the object it leads to, not as the
            // "#start" of the file.
            EXPECT_EQ(o["components"][0]["fields"]["node"], "Start");
            EXPECT_EQ(o["components"][0]["fields"]["spawned"], 0);
        }
    EXPECT_TRUE(found);
}

// Each scene has exactly one mistake, so exactly one line is expected. 4294967297 is 2^32 + 1: cut
// down to 32 bits it would become 1, a valid layer and a valid count, so the range has to be
// checked before the number is narrowed.
TEST_F(ContentTest, BadContentGivesOneLineNamingFileObjectAndField) {
    struct Case {
        const char* scene;
        const char* expected;
    } cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
         "scenes/level_1.json: object 'A': component 'NoSuchThing': unknown component type"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestSpawner", "count": 1, "node": "#ghost"}]}]})",
         "scenes/level_1.json: object 'A': component 'TestSpawner': field 'node': dangling reference "
         "'#ghost'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestSpawner", "count": "three"}]}]})",
         "scenes/level_1.json: object 'A': component 'TestSpawner': field 'count': expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestSpawner"}]}]})",
         "scenes/level_1.json: object 'A': component 'TestSpawner': field 'count': missing required field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestSpawner", "count": 1, "enemy": "templates/x.json"}]}]})",
         "scenes/level_1.json: object 'A': component 'TestSpawner': field 'enemy': missing "
         "'templates/x.json'"},
        {R"({"objects": [{"name": "P", "children": [{"name": "A", "components": [{"type": "TestSpawner", "count": 1, "speedd": 2}]}]}]})",
         "scenes/level_1.json: object 'P/A': component 'TestSpawner': field 'speedd': unknown field of "
         "TestSpawner"},
        {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})",
         "scenes/level_1.json: object 'A': field 'layer': unknown layer \"Nowhere\""},
        // Values of the wrong type or out of their range, which were taken silently or threw.
        {R"({"objects": [{"name": 5}]})", "scenes/level_1.json: field 'name': expected a string"},
        {R"({"objects": [{"name": "A", "layer": 4294967297}]})",
         "scenes/level_1.json: object 'A': field 'layer': layer 4294967297 is out of the range 0 to 31"},
        {R"({"objects": [{"name": "A", "position": [1e300, 0]}]})",
         "scenes/level_1.json: object 'A': field 'position': 1e+300 is out of the range of a number"},
        {R"({"objects": [{"name": "A", "rotation": -1e39}]})",
         "scenes/level_1.json: object 'A': field 'rotation': -1e+39 is out of the range of a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestSpawner", "count": 4294967297}]}]})",
         "scenes/level_1.json: object 'A': component 'TestSpawner': field 'count': 4294967297 is out of the "
         "range -2147483648 to 2147483647"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestSpawner", "count": 1, "times": [1, 1e300]}]}]})",
         "scenes/level_1.json: object 'A': component 'TestSpawner': field 'times': 1e+300 is out of the "
         "range "
         "of a number"},
    };
    // A fresh runtime for each case, so that nothing read for the scene before, neither content
    // nor errors, carries over.
    for (const Case& c : cases) {
        Write("scenes/level_1.json", c.scene);
        rg::Runtime& rt = Make();
        EXPECT_EQ(rt.LoadSceneNow("Level - 1"), nullptr) << c.scene;
        ASSERT_EQ(rt.LastLoadErrors().size(), 1u) << c.scene;
        // rfind from position 0 tests whether the line starts with the expected text; more may
        // follow it.
        EXPECT_EQ(rt.LastLoadErrors()[0].rfind(c.expected, 0), 0u) << rt.LastLoadErrors()[0];
        EXPECT_TRUE(rt.Scenes().size() == 1); // only the persistent scene: nothing half-loaded
        // The checker must find the same single mistake without the scene being loaded, and
        // nothing wrong in the fixture's other files.
        EXPECT_EQ(rg::CheckContent(rt).size(), 1u);
    }
}

// Children nested "n" levels deep below one root, the innermost named "Leaf".
std::string Nested(int levels, const std::string& leaf = R"({"name": "Leaf"})") {
    // `levels` counts the leaf: Nested(3) is L, L, Leaf and Nested(1) just the leaf. The text is
    // put together in loops, so 30000 levels cost no stack here.
    std::string text;
    for (int i = 1; i < levels; ++i)
        text += R"({"name": "L", "children": [)";
    text += leaf;
    for (int i = 1; i < levels; ++i)
        text += "]}";
    return text;
}

TEST_F(ContentTest, TemplateCyclesAndDeepNestingAreErrorsNotCrashes) {
    // Taken from the loader's constant, so most of the cases move along when the limit changes.
    const std::string kDepth = std::to_string(rg::ContentLoader::kMaxDepth);
    Write("templates/self.json",
          R"({"objects": [{"name": "Self", "children": [{"template": "templates/self.json"}]}]})");
    Write("templates/a.json",
          R"({"objects": [{"name": "A", "children": [{"template": "templates/b.json"}]}]})");
    Write("templates/b.json",
          R"({"objects": [{"name": "B", "children": [{"template": "templates/a.json"}]}]})");
    Write("templates/tall.json", R"({"objects": [)" + Nested(3) + "]}");
    // A chain of templates, each one the only child of the one before.
    for (int i = 0; i <= rg::ContentLoader::kMaxDepth; ++i)
        Write("templates/chain" + std::to_string(i) + ".json",
              R"({"objects": [{"name": "C", "children": [{"template": "templates/chain)" +
                  std::to_string(i + 1) + R"(.json"}]}]})");
    // Ends the chain. The loop's last file, number kMaxDepth, refers to this one; without it the
    // case could fail for a missing file instead of for its depth.
    Write("templates/chain" + std::to_string(rg::ContentLoader::kMaxDepth + 1) + ".json",
          R"({"objects": [{"name": "End"}]})");
    struct Case {
        std::string scene;
        std::string expected; // part of the one error line
    };
    // The root of a template takes the level of the entry that names it. tall.json is 3 levels
    // high, so placed at level kMaxDepth - 1 it reaches kMaxDepth + 1, one too many, and placed at
    // kMaxDepth - 2 it ends exactly on the limit. An empty `expected` marks the scenes that must
    // load.
    const std::vector<Case> cases = {
        {R"({"template": "templates/self.json"})",
         "template cycle: templates/self.json -> templates/self.json"},
        {R"({"template": "templates/a.json"})",
         "template cycle: templates/a.json -> templates/b.json -> templates/a.json"},
        {R"({"template": "templates/chain0.json"})", "templates nested deeper than " + kDepth + " levels"},
        {Nested(30000), "/L': field 'children': objects nested deeper than " + kDepth + " levels"},
        {Nested(rg::ContentLoader::kMaxDepth + 1), "objects nested deeper than " + kDepth + " levels"},
        {Nested(rg::ContentLoader::kMaxDepth - 1, R"({"template": "templates/tall.json"})"),
         "field 'template': objects nested deeper than " + kDepth + " levels"},
        {Nested(rg::ContentLoader::kMaxDepth), ""},
        {Nested(rg::ContentLoader::kMaxDepth - 2, R"({"template": "templates/tall.json"})"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.empty() ? "at the limit" : c.expected);
        Write("scenes/level_1.json", R"({"objects": [)" + c.scene + "]}");
        rg::Runtime& rt = Make();
        rg::Scene* s = rt.LoadSceneNow("Level - 1");
        if (c.expected.empty()) {
            EXPECT_NE(s, nullptr) << (rt.LastLoadErrors().empty() ? "" : rt.LastLoadErrors()[0]);
            // The innermost object must be there too: a loader that quietly cut off the deepest
            // level would fail here.
            EXPECT_NE(rt.FindByName("Leaf"), nullptr);
            continue;
        }
        EXPECT_EQ(s, nullptr);
        // One line for the whole scene, not one for each level or each step round the cycle.
        ASSERT_EQ(rt.LastLoadErrors().size(), 1u);
        EXPECT_NE(rt.LastLoadErrors()[0].find(c.expected), std::string::npos) << rt.LastLoadErrors()[0];
    }
    // The checker reports every template of a cycle or a chain too deep, and the deep scene.
    Write("scenes/deep.json", R"({"objects": [)" + Nested(30000) + "]}");
    // deep.json isn't in the scene index, so the checker has to look at the files themselves and
    // not only at the scenes listed. Further errors are allowed here; each of the paths just has
    // to appear in one.
    std::vector<std::string> errors = rg::CheckContent(Make());
    for (const char* path : {"templates/self.json", "templates/a.json", "templates/b.json",
                             "templates/chain0.json", "scenes/deep.json"})
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(path) != std::string::npos;
        })) << path;
}

TEST_F(ContentTest, SingleLoadsReplaceScenesAndKeepPersistentObjects) {
    Write("scenes/level_1.json", R"({"objects": [{"name": "Old"}]})");
    Write("scenes/next.json", R"({"objects": [{"name": "New"}]})");
    rg::Runtime& rt = Make();
    rt.LoadSceneNow("Level - 1");
    auto* keeper = rt.CreateObject("Database");
    // From here on the object belongs to no loaded scene, so the single load at the end must leave
    // it alive under the same pointer.
    rt.DontDestroyOnLoad(keeper);
    rt.LoadSceneNow("Next", rg::LoadMode::Additive);
    EXPECT_NE(rt.FindByName("Old"), nullptr);
    EXPECT_NE(rt.FindByName("New"), nullptr);

    // A load asked for inside a frame happens at its end.
    struct Loader : rg::Component {
        // `done` keeps the request to one, even if the component should get another Update before
        // its scene goes.
        void Update() override {
            if (!done) GetRuntime().LoadScene("Level - 1");
            done = true;
        }
        bool done = false;
    };
    rt.FindByName("New")->AddComponent<Loader>();
    // One frame is enough: Update asks, and the end of the same frame replaces both loaded scenes.
    // "Old" is there again afterwards because level_1.json was read anew, not because it was kept.
    rt.Frame(1.0 / 60);
    EXPECT_NE(rt.FindByName("Old"), nullptr);
    EXPECT_EQ(rt.FindByName("New"), nullptr);
    EXPECT_EQ(rt.FindByName("Database"), keeper);
    EXPECT_EQ(rt.ActiveScene()->Name(), "Level - 1");
}

TEST_F(ContentTest, AsynchronousLoadReportsProgressOverFrames) {
    Write("scenes/level_1.json", R"({"objects": [{"name": "Old"}]})");
    Write("scenes/next.json", R"({"objects": [{"name": "New"}]})");
    rg::Runtime& rt = Make();
    rt.LoadSceneNow("Level - 1");
    auto load = rt.LoadSceneAsync("Next");
    // One stage a frame: the file is read, the objects are built, then they replace the old
    // scene; until then the old scene plays on and the new objects are nowhere to be found.
    std::vector<float> progress;
    // The bound of 10 ends the loop if the load never finishes; the comparison of the progress
    // values then fails instead of the test hanging.
    while (!load->isDone && progress.size() < 10) {
        EXPECT_NE(rt.FindByName("Old"), nullptr);
        EXPECT_EQ(rt.FindByName("New"), nullptr);
        rt.Frame(1.0 / 60);
        progress.push_back(load->progress);
    }
    EXPECT_FALSE(load->failed);
    // Exactly three frames, one for each stage: 1/3, 2/3 and 1.
    EXPECT_THAT(progress, testing::ElementsAre(testing::FloatEq(1.0f / 3), testing::FloatEq(2.0f / 3), 1.0f));
    EXPECT_NE(rt.FindByName("New"), nullptr);
    EXPECT_EQ(rt.FindByName("Old"), nullptr);
    // An unknown scene has failed as soon as the call returns; no frame is needed to find out.
    EXPECT_TRUE(rt.LoadSceneAsync("Unknown")->failed);

    // A run that ends with a load built but not yet active leaves nothing behind.
    auto unfinished = rt.LoadSceneAsync("Level - 1");
    // Two of the three stages: the new objects exist but haven't replaced the old scene yet.
    rt.Frame(1.0 / 60);
    rt.Frame(1.0 / 60);
    EXPECT_FALSE(unfinished->isDone);
    // Ends the runtime while `unfinished` is still held, so its teardown has to deal with a scene
    // that was built but never became active.
    runtime.reset();
}

TEST_F(ContentTest, LayersComeFromContentAndBadEntriesAreReported) {
    Write("layers.json", R"({"names": {"8": "Enemy", "9": "Wall", "40": "Sky", "x": "Y", "10": 3},
        "ignore": [["Enemy", "Wall"], ["Enemy", "Nothing"]], "colours": 1})");
    rg::Runtime& rt = Make();
    // The good entries count although others in the same file are bad: Enemy is layer 8, and the
    // pair with Wall at 9 is ignored. Enemy against itself isn't listed and still collides.
    EXPECT_EQ(rt.GetLayers().NameToLayer("Enemy"), 8);
    EXPECT_FALSE(rt.GetLayers().Collides(8, 9));
    EXPECT_TRUE(rt.GetLayers().Collides(8, 8));
    const char* problems[] = {
        "layers.json: unknown entry 'colours'",
        "layers.json: 'names': '40' is not a layer number 0..31",
        "layers.json: 'names': 'x' is not a layer number 0..31",
        "layers.json: 'names': layer 10: expected a name",
        R"(layers.json: 'ignore': ["Enemy","Nothing"] is not a pair of layer names)",
    };
    // The running game logs the problems, and the checker must return the very same lines.
    const std::vector<std::string> checked = rg::CheckContent(rt);
    for (const char* p : problems) {
        EXPECT_TRUE(rt.Log().Contains(p)) << p;
        EXPECT_NE(std::find(checked.begin(), checked.end(), p), checked.end()) << p;
    }
}

TEST_F(ContentTest, TheScenesOfAnExtraContentFolderJoinTheShippedOnes) {
    // "extra" is searched first: its index adds Arena and replaces Level - 1; Next stays.
    Write("extra/scenes/index.json", R"({"Level - 1": "scenes/mine.json", "Arena": "scenes/arena.json",
        "Broken": 7})");
    Write("extra/scenes/mine.json", R"({"objects": [{"name": "Mine"}]})");
    Write("extra/scenes/arena.json", R"({"objects": [{"name": "Sand"}]})");
    Write("scenes/next.json", R"({"objects": [{"name": "Shipped"}]})");
    // Make knows only one root, so this test sets up its own runtime. Being local, it is gone
    // before TearDown removes the folder.
    rg::RuntimeOptions o;
    o.contentRoots = {root / "extra", root};
    o.dataFolder = root / "data";
    rg::Runtime rt(o);
    struct Case {
        const char* scene;
        const char* object;
    } cases[] = {{"Level - 1", "Mine"}, {"Arena", "Sand"}, {"Next", "Shipped"}};
    // "Level - 1" must come from mine.json, as the first root wins. "Next" is missing from the
    // extra index and is still found in the second root.
    for (const Case& c : cases) {
        ASSERT_NE(rt.LoadSceneNow(c.scene), nullptr) << c.scene;
        EXPECT_EQ(rt.ActiveScene()->Name(), c.scene);
        EXPECT_NE(rt.FindByName(c.object), nullptr) << c.scene;
    }
    // The message has the full path of the index, because both roots have a file called
    // scenes/index.json.
    const std::string bad = (root / "extra/scenes/index.json").string() + ": entry 'Broken' is not a path";
    EXPECT_TRUE(rt.Log().Contains(bad));
    // Nothing else may be reported. The second root's index still points "Level - 1" to a
    // level_1.json that this test never writes; since the extra folder replaces that entry, it is
    // no error.
    EXPECT_EQ(rg::CheckContent(rt), std::vector<std::string>{bad});
}

// The third path starts inside the root but climbs two folders from a depth of one, so looking
// only at the first part of a path would let it through. The last line makes sure that ordinary
// paths still resolve.
TEST_F(ContentTest, PathsOutsideTheContentRootsAreRefused) {
    rg::Runtime& rt = Make();
    EXPECT_FALSE(rt.GetAssets().Resolve("../etc/passwd"));
    EXPECT_FALSE(rt.GetAssets().Resolve("/etc/passwd"));
    EXPECT_FALSE(rt.GetAssets().Resolve("scenes/../../x"));
    EXPECT_TRUE(rt.GetAssets().Resolve("scenes/index.json"));
}

// The rifle's file is written before the gun's, so the order checked below comes from sorting the
// names and not from when the files were made.
TEST_F(ContentTest, RecordsOfAFolderLoadInNameOrderAndBadOnesAreReported) {
    Write("Weapons/b_rifle.json", R"({"name": "Rifle", "damage": 3})");
    Write("Weapons/a_gun.json", R"({"name": "Gun"})");
    Write("Weapons/c_broken.json", R"({"name": "Broken", "damage": "lots"})");
    Write("Weapons/notes.txt", "not a record");
    rg::Runtime& rt = Make();
    std::vector<Gun*> guns = rt.GetAssets().LoadAllRecords<Gun>("Weapons");
    // Two of four files: notes.txt is passed over, and the broken record is left out and logged
    // without stopping the others.
    ASSERT_EQ(guns.size(), 2u);
    EXPECT_EQ(guns[0]->name, "Gun");
    EXPECT_EQ(guns[1]->damage, 3);
    EXPECT_TRUE(rt.Log().Contains("Weapons/c_broken.json: field 'damage': expected an integer"));
    // Records are shared and may be changed in memory: the same object comes back.
    guns[1]->damage = 5;
    // 5 and not the 3 of the file, so the record wasn't read from disk again. A change made in
    // memory is seen by everyone who asks for that path.
    EXPECT_EQ(rt.GetAssets().GetRecord<Gun>("Weapons/b_rifle.json")->damage, 5);
}

TEST_F(ContentTest, RecordFilesNameTheirKindAndAreOneObjectWhateverBaseTheyAreReadThrough) {
    Write("Arms/a_spear.json", R"({"type": "TestSpear", "name": "Spear", "length": 3})");
    Write("Arms/b_sling.json", R"({"type": "TestSling", "name": "Sling", "stones": 2})");
    Write("Arms/c_kindless.json", R"({"name": "Nothing"})");
    Write("Arms/d_unknown.json", R"({"type": "TestCatapult", "name": "Catapult"})");
    Write("Arms/e_gun.json", R"({"type": "TestGun", "name": "Gun"})");
    rg::Runtime& rt = Make();
    rg::Assets& assets = rt.GetAssets();

    std::vector<Arm*> arms = assets.LoadAllRecords<Arm>("Arms");
    // Only the spear and the sling are left, in the order of their file names; each of the other
    // three files drops out for a different reason.
    ASSERT_EQ(arms.size(), 2u);
    EXPECT_EQ(arms[0]->name, "Spear");
    EXPECT_EQ(arms[0]->Reach(), 3);
    EXPECT_EQ(arms[1]->Reach(), 20);
    // An abstract base cannot be made, so a file must name its kind.
    EXPECT_TRUE(rt.Log().Contains("Arms/c_kindless.json: record kind 'TestArm' is abstract"));
    EXPECT_TRUE(rt.Log().Contains("Arms/d_unknown.json: field 'type': unknown record kind 'TestCatapult'"));
    // A gun is a valid record, just not an Arm, so it is left out of this list without a word in
    // the log.
    EXPECT_FALSE(rt.Log().Contains("Arms/e_gun.json"));

    // Through each kind the same objects come back; through the wrong kind none.
    EXPECT_EQ(assets.GetRecord<Spear>("Arms/a_spear.json"), arms[0]);
    // Compares pointers: asking by the exact kind must give the object already made through Arm,
    // not a second copy.
    EXPECT_EQ(assets.GetRecord<Sling>("Arms/b_sling.json"), arms[1]);
    std::string error;
    // The record is already loaded and valid. Only the type asked for is wrong, so the answer is
    // null with a reason, not a pointer of the wrong type.
    EXPECT_EQ(assets.GetRecord<Sling>("Arms/a_spear.json", &error), nullptr);
    EXPECT_NE(error.find("not of the kind asked for"), std::string::npos);
    EXPECT_EQ(assets.LoadAllRecords<Spear>("Arms").size(), 1u);
    // A kindless file is read as the concrete kind asked for.
    EXPECT_EQ(assets.GetRecord<Gun>("Arms/e_gun.json")->name, "Gun");
}

TEST_F(ContentTest, LoadsAndDestroysAskedForDuringABuildWaitUntilItIsOver) {
    Write("scenes/level_1.json", R"({"objects": [{"name": "Boot", "components": [{"type": "TestRedirect",
        "next": "Next"}]}, {"name": "Other"}]})");
    Write("scenes/next.json", R"({"objects": [{"name": "New"}]})");
    rg::Runtime& rt = Make();
    // The pointer is compared only with null. By the time the call returns, the scene it was made
    // for has already been replaced by "Next", so it must not be used to reach into that scene.
    rg::Scene* first = rt.LoadSceneNow("Level - 1");
    EXPECT_NE(first, nullptr);
    // The build finished, then the asked-for load replaced it.
    EXPECT_EQ(rt.ActiveScene()->Name(), "Next");
    EXPECT_NE(rt.FindByName("New"), nullptr);
    EXPECT_EQ(rt.FindByName("Boot"), nullptr);

    // Inside a frame: an asynchronous load whose scene asks for another load.
    Write("scenes/level_1.json", R"({"objects": [{"name": "Boot", "components": [{"type": "TestRedirect",
        "next": "Next"}]}]})");
    // Reads the changed level_1.json. This call ends the runtime behind `rt`, so only `rt2` may be
    // used from here on.
    rg::Runtime& rt2 = Make();
    auto load = rt2.LoadSceneAsync("Level - 1");
    // The asynchronous load takes three frames; the other three leave room for the load that its
    // scene asks for while being built.
    for (int i = 0; i < 6; ++i)
        rt2.Frame(1.0 / 60);
    EXPECT_TRUE(load->isDone);
    // Being replaced straight afterwards doesn't make the first load a failed one: it counts as
    // done, and the scene it asked for is the active one.
    EXPECT_FALSE(load->failed);
    EXPECT_EQ(rt2.ActiveScene()->Name(), "Next");
}
