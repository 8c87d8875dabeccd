#pragma once
// Comparing a screenshot of a test with its stored reference picture.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

namespace pictures {

// The reference picture `name` of a test: in the reference/ folder beside the test's source
// file (pass __FILE__), wherever the test sits in tests/.
inline std::string ReferenceBeside(const char* sourceFile, const std::string& name) {
    return (std::filesystem::path(sourceFile).parent_path() / "reference" / name).string();
}

// A PNG as 32-bit ARGB; null when it cannot be read. The caller frees it.
inline SDL_Surface* LoadArgb(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

struct Difference {
    double mean = 0;    // per colour channel, 0..255
    double changed = 0; // part of the pixels with a channel off by more than 48
};

// Both surfaces ARGB and of the same size.
inline Difference Compare(const SDL_Surface* a, const SDL_Surface* b) {
    Difference d;
    double sum = 0;
    size_t changed = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            int worst = 0;
            for (int ch = 0; ch < 3; ++ch) {
                const auto* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4 + ch;
                const auto* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4 + ch;
                const int diff = std::abs(int(*pa) - int(*pb));
                sum += diff;
                worst = std::max(worst, diff);
            }
            if (worst > 48) ++changed;
        }
    const double pixels = double(a->w) * double(a->h);
    d.mean = sum / (pixels * 3);
    d.changed = double(changed) / pixels;
    return d;
}

// Loads both PNGs and compares them; `error` says why they could not be compared.
struct FileComparison {
    std::string error;
    Difference difference;
};
inline FileComparison CompareFiles(const std::string& shot, const std::string& reference) {
    FileComparison result;
    SDL_Surface* want = LoadArgb(reference);
    SDL_Surface* got = LoadArgb(shot);
    if (!want)
        result.error = "no reference picture " + reference + " (RIFTGUARD_UPDATE_REFERENCE=1 writes it)";
    else if (!got)
        result.error = "cannot read the screenshot " + shot;
    else if (got->w != want->w || got->h != want->h)
        result.error = "the screenshot " + shot + " and " + reference + " differ in size";
    else
        result.difference = Compare(got, want);
    if (want) SDL_FreeSurface(want);
    if (got) SDL_FreeSurface(got);
    return result;
}

// With RIFTGUARD_UPDATE_REFERENCE set, the shot becomes the new reference (look at it
// before committing) and the caller skips the comparison.
inline bool UpdateReferenceIfAsked(const std::string& shot, const std::string& reference) {
    if (!std::getenv("RIFTGUARD_UPDATE_REFERENCE")) return false;
    std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
    return true;
}

} // namespace pictures
