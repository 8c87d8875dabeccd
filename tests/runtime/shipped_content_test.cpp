#include "runtime/content_checker.hpp"
#include "runtime_fixture.hpp"

// Every scene, template and record shipped in content/ loads without a problem.
TEST_F(RuntimeTest, ShippedContentHasNoProblems) {
    std::vector<std::string> errors = rg::CheckContent(*runtime);
    for (const std::string& e : errors) ADD_FAILURE() << e;
}
