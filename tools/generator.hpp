#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/self_registered.hpp"

// The art and sound of the game are drawn and synthesised by code at build time into
// build/generated/ (a content root). Each generator file registers itself with
// RG_GENERATOR and writes its files under the output folder it is given.
namespace artgen {

using Generator = bool (*)(const std::filesystem::path& out);
bool Register(const char* name, Generator g);

// An RGBA image in memory; (0, 0) is the top left pixel.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB
    Image(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0) {}
    void Set(int x, int y, uint32_t argb) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y) * size_t(width) + size_t(x)] = argb;
    }
    uint32_t Get(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
bool SavePng(const Image& image, const std::filesystem::path& file);
// 16-bit mono PCM WAV at the given sample rate; samples in -1..1.
bool SaveWav(const std::vector<float>& samples, int sampleRate, const std::filesystem::path& file);

} // namespace artgen

#define RG_GENERATOR(NAME, FUNCTION) RG_SELF_REGISTER(::artgen::Register(NAME, FUNCTION))
