// riftguard-format: lays content JSON out the one way content is written (rg::FormatJson):
// two-space indents, whatever fits on a line on one line. Rewrites the files that differ, or
// with --check only names them.
//   riftguard-format [--check] FILE|FOLDER...     (folders: every .json file below them)
// Exit status: 0 done (or, with --check, every file already laid out), 1 files differ under
// --check, 64 usage, 65 a file is not valid JSON, 74 a file cannot be read or written.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "runtime/files.hpp"
#include "runtime/json_format.hpp"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> jsonFiles(const fs::path& path, bool& ok) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return {path};
    if (!fs::is_directory(path, ec)) {
        std::cerr << "riftguard-format: " << path.string() << ": no such file or folder\n";
        ok = false;
        return {};
    }
    for (auto& e : fs::recursive_directory_iterator(path, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

int main(int argc, char** argv) {
    bool check = false;
    bool usage = argc < 2;
    std::vector<fs::path> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check")
            check = true;
        else if (!a.empty() && a[0] == '-')
            usage = true;
        else
            paths.emplace_back(a);
    }
    if (usage || paths.empty()) {
        std::cerr << "usage: riftguard-format [--check] FILE|FOLDER...\n";
        return 64;
    }
    bool found = true;
    int status = 0;
    size_t changed = 0, files = 0;
    for (const fs::path& path : paths)
        for (const fs::path& file : jsonFiles(path, found)) {
            ++files;
            std::string text, formatted, error;
            if (!rg::ReadFile(file, text)) {
                std::cerr << "riftguard-format: " << file.string() << ": cannot be read\n";
                status = 74;
                continue;
            }
            if (!rg::ReformatJson(text, formatted, error)) {
                std::cerr << "riftguard-format: " << file.string() << ": not valid JSON: " << error << "\n";
                if (status == 0) status = 65;
                continue;
            }
            if (formatted == text) continue;
            ++changed;
            if (check) {
                std::cout << file.string() << "\n";
                continue;
            }
            if (!rg::WriteFileAtomic(file, formatted, &error)) {
                std::cerr << "riftguard-format: " << error << "\n";
                status = 74;
            }
        }
    if (!found && status == 0) status = 74;
    std::cout << "riftguard-format: " << files << " files, " << changed
              << (check ? " not laid out" : " rewritten") << "\n";
    if (status == 0 && check && changed > 0) status = 1;
    return status;
}
