#include <filesystem>

#include "runtime/content_checker.hpp"
#include "runtime/files.hpp"
#include "runtime/json_format.hpp"
#include "runtime_fixture.hpp"

// Every scene, template and record shipped in content/ loads without a problem.
TEST_F(RuntimeTest, ShippedContentHasNoProblems) {
    std::vector<std::string> errors = rg::CheckContent(*runtime);
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
}

// Authored content keeps the one layout (build/bin/riftguard-format content rewrites it).
TEST(ShippedContent, IsLaidOutAsTheFormatterWritesIt) {
    namespace fs = std::filesystem;
    const fs::path content = fs::path(RIFTGUARD_SOURCE_DIR) / "content";
    size_t files = 0;
    for (auto& e : fs::recursive_directory_iterator(content)) {
        if (e.path().extension() != ".json") continue;
        ++files;
        std::string text, formatted, error;
        ASSERT_TRUE(rg::ReadFile(e.path(), text)) << e.path();
        ASSERT_TRUE(rg::ReformatJson(text, formatted, error)) << e.path() << ": " << error;
        EXPECT_TRUE(formatted == text)
            << e.path() << " is not laid out; run build/bin/riftguard-format content";
    }
    EXPECT_GT(files, 0u);
}
