// riftguard-import --out DIR ROOT...: imports every level data file of ROOT/maps (the first
// root's; content paths are looked up in the roots in order, as the game does) into the
// level scenes under DIR. A scene is rewritten only when it changes. Prints one line per
// problem and exits 1 when there is any, writing nothing for a level with problems.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/maps/level_importer.hpp"
#include "runtime/files.hpp"
#include "runtime/json_format.hpp"

namespace fs = std::filesystem;
using game::maps::Json;

int main(int argc, char** argv) {
    fs::path out;
    std::vector<fs::path> roots;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else
            roots.push_back(arg);
    }
    if (out.empty() || roots.empty()) {
        std::fprintf(stderr, "usage: riftguard-import --out DIR CONTENT_ROOT...\n");
        return 64;
    }
    const game::maps::ReadJsonFile read = [&](const std::string& path, Json& doc, std::string& error) {
        for (const fs::path& root : roots) {
            std::string text;
            if (!fs::is_regular_file(root / path) || !rg::ReadFile(root / path, text)) continue;
            doc = Json::parse(text, nullptr, false);
            if (doc.is_discarded()) {
                error = "not valid JSON";
                return false;
            }
            return true;
        }
        error = "file not found";
        return false;
    };

    int problems = 0, levels = 0;
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(roots.front() / "maps", ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string path = "maps/" + file.filename().string();
        Json data;
        std::string error;
        if (!read(path, data, error) || !game::maps::IsLevelData(data)) continue; // a base file
        game::maps::ImportedLevel level = game::maps::ImportLevel(path, read);
        for (const std::string& e : level.errors)
            std::printf("%s\n", e.c_str());
        problems += int(level.errors.size());
        if (!level.Ok()) continue;
        ++levels;
        const std::string text = rg::FormatJson(level.scene);
        std::string old;
        const fs::path target = out / level.scenePath;
        if (rg::ReadFile(target, old) && old == text) continue;
        fs::create_directories(target.parent_path(), ec);
        if (!rg::WriteFileAtomic(target, text)) {
            std::printf("%s: cannot be written\n", target.c_str());
            ++problems;
        }
    }
    std::printf("%d level(s) imported, %d problem(s)\n", levels, problems);
    return problems ? 1 : 0;
}
