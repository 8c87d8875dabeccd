/*
 * Feeds scene JSON through the runtime's object loader and checks the components it makes, or the
 * errors it reports and that no root objects are handed back. Another test skips the loader,
 * writes extreme values straight into text and image components and collects their draw commands
 * to see that text sizes stay within limits.
 */
#include <string>
#include <vector>

#include "runtime/ui/image.hpp"
#include "runtime/ui/text.hpp"
#include "ui_fixture.hpp"

namespace {

// Builds the objects of a scene file given as text; returns the content errors.
std::vector<std::string> Build(rg::Runtime& runtime, rg::Scene* scene, const char* json,
                               std::vector<rg::SceneObject*>& roots) {
    std::vector<std::string> errors;
    // The path is the name that error messages must quote. Text that isn't valid JSON throws in
    // parse instead of adding an error.
    runtime.LoadObjects(nlohmann::json::parse(json)["objects"], "scenes/test_ui.json", scene, roots, errors);
    return errors;
}

TEST_F(UiTest, ContentNamesEnumerationsAndReportsBadValues) {
    std::vector<rg::SceneObject*> roots;
    auto errors = Build(*runtime, scene, R"({"objects": [{"name": "Hud", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 40]},
        {"type": "Text", "text": "0<sprite=0>", "alignment": "MiddleRight", "fontSize": 30},
        {"type": "Image", "imageType": "Filled", "fillMethod": 2, "fillAmount": 0.25}]}]})",
                        roots);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->GetComponent<rg::Text>()->alignment, rg::TextAnchor::MiddleRight);
    EXPECT_EQ(roots[0]->GetComponent<rg::Image>()->type, rg::ImageType::Filled);
    // The content gave the number 2, counted from 0 through Horizontal, Vertical and Radial360.
    EXPECT_EQ(roots[0]->GetComponent<rg::Image>()->fillMethod, rg::FillMethod::Radial360);

    struct Case {
        const char* component;
        const char* message;
    };
    // The bad values are an unknown name, a number one past the nine anchors (0 to 8), a method
    // that isn't offered, a reference that leads nowhere, and a boolean for an enumeration.
    const Case bad[] = {
        {R"({"type": "Text", "alignment": "Centre"})", "'alignment': expected one of UpperLeft,"},
        {R"({"type": "Text", "alignment": 9})", "'alignment': expected one of"},
        {R"({"type": "Image", "fillMethod": "Radial90"})",
         "'fillMethod': expected one of Horizontal, Vertical, Radial360"},
        {R"({"type": "Button", "targetGraphic": "#nowhere"})", "'targetGraphic'"},
        {R"({"type": "Canvas", "renderMode": true})", "'renderMode'"},
    };
    for (const Case& c : bad) {
        const std::string doc =
            std::string(R"({"objects": [{"name": "Broken", "components": [)") + c.component + "]}]}";
        // Emptied first, so that objects from the build before can't trip the check for leftovers
        // below.
        roots.clear();
        errors = Build(*runtime, scene, doc.c_str(), roots);
        ASSERT_FALSE(errors.empty()) << c.component;
        EXPECT_NE(errors.front().find("scenes/test_ui.json"), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find("Broken"), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
        EXPECT_TRUE(roots.empty()) << "nothing of a broken file is kept";
    }
}

TEST_F(UiTest, OutlandishValuesDrawNothingBrokenAndNeverCrash) {
    auto* text = Box("Text", {0, 0}, {100, 100})->AddComponent<rg::Text>();
    auto* image = Box("Image", {0, 0}, {0, 0})->AddComponent<rg::Image>();
    rg::DrawList list;
    struct Case {
        int fontSize;
        float lineSpacing, fill;
    };
    for (const Case& c :
         {Case{-5, 1, -1}, Case{0, 0, 0.5f}, Case{100000, -3, 2}, Case{12, 1e9f, std::nanf("")}}) {
        text->text = "one two three <sprite=0>\nfour";
        text->fontSize = c.fontSize;
        text->lineSpacing = c.lineSpacing;
        image->type = rg::ImageType::Filled;
        image->fillMethod = rg::FillMethod::Radial360;
        // Writing the field skips the clamping in SetFillAmount, so -1, 2 and NaN reach the
        // drawing code as they are.
        image->fillAmount = c.fill;
        list.Clear();
        canvas->CollectDraws(list, rg::ViewInfo{});
        for (const rg::DrawCommand& cmd : list.Commands())
            if (cmd.kind == rg::DrawCommand::Text) {
                // Font sizes of -5 and 0 must not come through below 1, nor 100000 above 512.
                EXPECT_GE(cmd.pixelSize, 1);
                EXPECT_LE(cmd.pixelSize, 512);
            }
    }
}

} // namespace
