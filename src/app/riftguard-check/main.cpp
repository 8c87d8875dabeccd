// The content checker: loads every scene, template and record of content/ and
// prints one line per problem. Exits 1 when there is any.
#include <cstdio>

#include "runtime/content_checker.hpp"
#include "runtime/runtime.hpp"

int main() {
    rg::RuntimeOptions options;
    options.memorySettings = true;
    rg::Runtime runtime(options);
    runtime.Log().SetEchoLevel(rg::LogLevel::Error);
    auto errors = rg::CheckContent(runtime);
    for (const auto& e : errors)
        std::printf("%s\n", e.c_str());
    std::printf("%zu content problem(s)\n", errors.size());
    return errors.empty() ? 0 : 1;
}
