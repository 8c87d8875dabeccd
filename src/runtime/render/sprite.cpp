/*
 * Loads a sprite either from a whole PNG or from a named frame of a sheet, and reads a PNG's size
 * from its first bytes without decoding the picture. Load chooses between the two by a '#' in the
 * path. A failure drops the partly filled sprite and returns null.
 */
#include "runtime/render/sprite.hpp"

#include <nlohmann/json.hpp>

namespace rg {

// Width and height may be overwritten even when this returns false, so callers must check the
// result before using them.
bool ReadPngSize(const std::string& b, int& width, int& height) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature takes 8 bytes and the first chunk's length and type 8 more; width and height,
    // 4 big-endian bytes each, end at 24.
    if (b.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(b[size_t(i)]) != sig[i]) return false;
    auto be32 = [&](size_t at) {
        return int((uint32_t(static_cast<unsigned char>(b[at])) << 24) |
                   (uint32_t(static_cast<unsigned char>(b[at + 1])) << 16) |
                   (uint32_t(static_cast<unsigned char>(b[at + 2])) << 8) |
                   uint32_t(static_cast<unsigned char>(b[at + 3])));
    };
    width = be32(16);
    height = be32(20);
    // Values of 2^31 or more turn negative as int and are refused here along with zero.
    return width > 0 && height > 0;
}

std::unique_ptr<Sprite> AssetLoader<Sprite>::Load(Assets& assets, const std::string& path,
                                                  std::string& error) {
    auto sprite = std::make_unique<Sprite>();
    size_t hash = path.find('#');
    if (hash == std::string::npos) {
        std::string bytes;
        int w = 0, h = 0;
        // The comma operator sets the error first and then returns null; the checks below use the
        // same form.
        if (!assets.ReadText(path, bytes)) return error = "image '" + path + "' not found", nullptr;
        if (!ReadPngSize(bytes, w, h)) return error = "'" + path + "' is not a PNG image", nullptr;
        sprite->image = path;
        sprite->rect = {0, 0, w, h};
        sprite->imageSize = {w, h};
        return sprite;
    }
    // "ui/icons#star" reads ui/icons.sheet.json, looks for the frame "star", and takes the sheet's
    // image name as relative to "ui/".
    std::string sheetPath = path.substr(0, hash) + ".sheet.json";
    std::string frame = path.substr(hash + 1);
    nlohmann::json sheet;
    if (!assets.ReadJson(sheetPath, sheet, error)) return nullptr;
    if (!sheet.is_object() || !sheet.contains("image") || !sheet["image"].is_string() ||
        !sheet.contains("frames") || !sheet["frames"].is_object())
        return error = sheetPath + ": a sheet needs \"image\" and \"frames\"", nullptr;
    std::string dir = path.substr(0, hash);
    size_t slash = dir.rfind('/');
    dir = slash == std::string::npos ? "" : dir.substr(0, slash + 1);
    sprite->image = dir + sheet["image"].get<std::string>();
    if (sheet.contains("pixelsPerUnit")) {
        if (!sheet["pixelsPerUnit"].is_number() || sheet["pixelsPerUnit"].get<float>() <= 0)
            return error = sheetPath + ": \"pixelsPerUnit\" must be a number above 0", nullptr;
        sprite->pixelsPerUnit = sheet["pixelsPerUnit"].get<float>();
    }
    if (!sheet["frames"].contains(frame))
        return error = sheetPath + ": no frame named '" + frame + "'", nullptr;
    const auto& f = sheet["frames"][frame];
    if (!f.is_object() || !f.contains("rect") || !f["rect"].is_array() || f["rect"].size() != 4)
        return error = sheetPath + ": frame '" + frame + "' needs a \"rect\" of four numbers", nullptr;
    for (int i = 0; i < 4; ++i) {
        if (!f["rect"][size_t(i)].is_number())
            return error = sheetPath + ": frame '" + frame + "' has a bad rect", nullptr;
        // Reading as int drops a fraction, so 10.7 becomes 10.
        sprite->rect[i] = f["rect"][size_t(i)].get<int>();
    }
    // Unlike a bad rect, a malformed pivot is no error: the sprite keeps its default one.
    if (f.contains("pivot") && f["pivot"].is_array() && f["pivot"].size() == 2 && f["pivot"][0].is_number() &&
        f["pivot"][1].is_number())
        sprite->pivot = {f["pivot"][0].get<float>(), f["pivot"][1].get<float>()};
    // The sheet may give the image's size; otherwise it is read from the PNG's header.
    const auto& size = sheet.contains("size") ? sheet["size"] : nlohmann::json();
    // A missing size is a null value here, which is not an array and so leads to the PNG's header.
    if (size.is_array() && size.size() == 2 && size[0].is_number_integer() && size[1].is_number_integer()) {
        sprite->imageSize = {size[0].get<int>(), size[1].get<int>()};
    } else {
        std::string bytes;
        if (!assets.ReadText(sprite->image, bytes))
            return error = sheetPath + ": image '" + sprite->image + "' not found", nullptr;
        if (!ReadPngSize(bytes, sprite->imageSize.x, sprite->imageSize.y))
            return error = sheetPath + ": '" + sprite->image + "' is not a PNG image", nullptr;
    }
    return sprite;
}

} // namespace rg
