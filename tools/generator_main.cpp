// riftguard-artgen OUTDIR: runs every registered generator.
#include <cstdio>
#include <cstring>
#include <fstream>

#include <SDL.h>
#include <SDL_image.h>

#include "generator.hpp"

namespace artgen {
namespace {
// Collects generators that register themselves at start-up, runs them in turn on the folder given
// on the command line, and offers them shared PNG and WAV writers. Both writers create the parent
// folder and report failure as false, which generators pass back to main. A failed generator is
// named and counted but does not stop the others; the exit code is 1 if any failed.
struct Entry {
    const char* name;
    Generator fn;
};
using Generators = rg::SelfRegistered<Entry>;
} // namespace

bool Register(const char* name, Generator g) {
    return Generators::Add({name, g});
}

bool SavePng(const Image& image, const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    // Rows are copied one by one because the surface's pitch may be wider than width * 4 bytes.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    &image.pixels[size_t(y) * size_t(image.width)], size_t(image.width) * 4);
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool SaveWav(const std::vector<float>& samples, int rate, const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes per mono sample. The RIFF size counts what follows its own field: 36 header bytes
    // plus the data, so 3307 samples give 6614 and 6650. Numbers are written in memory order,
    // which needs a little-endian host.
    uint32_t bytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(uint32_t(rate));
    u32(uint32_t(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float f : samples) {
        float c = f < -1 ? -1 : (f > 1 ? 1 : f);
        u16(uint16_t(int16_t(c * 32767.0f)));
    }
    return bool(out);
}

} // namespace artgen

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: riftguard-artgen OUTDIR\n");
        return 64;
    }
    std::filesystem::path out = argv[1];
    int failed = 0;
    for (const auto& e : artgen::Generators::Items()) {
        if (!e.fn(out)) {
            std::fprintf(stderr, "riftguard-artgen: generator '%s' failed\n", e.name);
            ++failed;
        }
    }
    std::printf("riftguard-artgen: %zu generators, %d failed, output in %s\n",
                artgen::Generators::Items().size(), failed, out.c_str());
    return failed ? 1 : 0;
}
