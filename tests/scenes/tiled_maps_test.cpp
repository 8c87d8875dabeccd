// Every level map is a real Tiled map: Tiled's own command-line renderer (tmxrasterizer, from
// the Debian package tiled) opens it with the generated tilesets and draws the whole field.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture_compare.hpp"

namespace {
namespace fs = std::filesystem;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string dir = rest.substr(0, colon);
        if (!dir.empty() && fs::exists(fs::path(dir) / program)) return true;
        if (colon == std::string::npos) break;
        rest = rest.substr(colon + 1);
    }
    return false;
}

// The part of the picture's pixels that are fully opaque.
double OpaquePart(SDL_Surface* s) {
    size_t opaque = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                                  y * s->pitch + x * 4);
            if ((p >> 24) == 255) ++opaque;
        }
    return double(opaque) / (double(s->w) * double(s->h));
}

} // namespace

TEST(TiledMaps, TiledsOwnRendererDrawsEveryLevelMap) {
    if (!OnPath("tmxrasterizer"))
        GTEST_SKIP() << "tmxrasterizer is not installed (Debian package tiled; ./test installs it "
                        "through scripts/deps.sh)";
    const fs::path maps = fs::path(RIFTGUARD_SOURCE_DIR) / "content" / "maps";
    const fs::path tilesets = fs::path(RIFTGUARD_BINARY_DIR) / "generated" / "maps" / "tilesets";
    ASSERT_TRUE(fs::exists(tilesets / "terrain.tsj")) << "the build draws the tilesets first";
    const fs::path work = fs::temp_directory_path() / ("riftguard-tmx-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    // The maps name their tilesets as "tilesets/..." beside them, as the game's content roots
    // join content/maps and the generated maps folder.
    fs::create_directory_symlink(tilesets, work / "tilesets");

    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(maps))
        if (e.path().extension() == ".tmj") files.push_back(e.path());
    ASSERT_GE(files.size(), 10u);
    for (const fs::path& map : files) {
        const fs::path copy = work / map.filename(), picture = work / (map.stem().string() + ".png");
        fs::copy_file(map, copy, fs::copy_options::overwrite_existing);
        const std::string command = "QT_QPA_PLATFORM=offscreen tmxrasterizer '" + copy.string() + "' '" +
                                    picture.string() + "' >'" + (work / "log.txt").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << map.filename() << ": tmxrasterizer failed";
        SDL_Surface* s = pictures::LoadArgb(picture.string());
        ASSERT_NE(s, nullptr) << map.filename() << ": no picture";
        EXPECT_EQ(s->w, 22 * 64) << map.filename();
        EXPECT_EQ(s->h, 12 * 64) << map.filename();
        // The ground layer covers the field: without its tileset Tiled leaves it transparent.
        EXPECT_GT(OpaquePart(s), 0.99) << map.filename() << ": the tiles were not drawn";
        SDL_FreeSurface(s);
    }
    fs::remove_all(work);
}
