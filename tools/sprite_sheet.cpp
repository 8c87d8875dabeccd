/*
 * Packs named frames into one picture and describes them in JSON. Add only collects; Save gives
 * each frame a position, sizes the sheet from those, then copies the pixels and writes both files
 * from the same positions. Save leaves the frames in place, so more can be added and saved again.
 */
#include "sprite_sheet.hpp"

#include <algorithm>
#include <fstream>

namespace artgen {

void SpriteSheet::Add(const std::string& name, const Image& frame, float pivotX, float pivotY) {
    frames_.push_back({name, frame, pivotX, pivotY});
}

bool SpriteSheet::Save(const std::filesystem::path& out, const std::string& path) const {
    // Shelf packing: one pixel of space around every frame keeps filtering from bleeding.
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = 1, y = 1, rowHeight = 0, width = 0;
    for (const Frame& f : frames_) {
        // The x > 1 test stops a wrap on an empty row, so a frame wider than maxWidth_ gets its
        // own row and widens the sheet. With a maximum of 1024, 256-pixel frames sit at x = 1, 258
        // and 515; the fourth, at 772, would need 1029 and wraps.
        if (x + f.image.width + 1 > maxWidth_ && x > 1) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += f.image.width + 1;
        rowHeight = std::max(rowHeight, f.image.height);
        width = std::max(width, x);
    }
    const int height = y + rowHeight + 1;
    // Without frames the width stays 0; the minimum makes it 1.
    Image sheet(std::max(width, 1), std::max(height, 1));
    for (size_t i = 0; i < frames_.size(); ++i)
        for (int py = 0; py < frames_[i].image.height; ++py)
            for (int px = 0; px < frames_[i].image.width; ++px)
                sheet.Set(places[i].x + px, places[i].y + py, frames_[i].image.Get(px, py));

    const std::filesystem::path png = out / (path + ".png");
    if (!SavePng(sheet, png)) return false;
    std::ofstream json(out / (path + ".sheet.json"));
    json << "{\n  \"image\": \"" << png.filename().string() << "\",\n  \"size\": [" << sheet.width << ", "
         << sheet.height << "],\n  \"pixelsPerUnit\": " << pixelsPerUnit_ << ",\n  \"frames\": {\n";
    for (size_t i = 0; i < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        json << "    \"" << f.name << "\": {\"rect\": [" << places[i].x << ", " << places[i].y << ", "
             << f.image.width << ", " << f.image.height << "], \"pivot\": [" << f.pivotX << ", " << f.pivotY
             << "]}" << (i + 1 < frames_.size() ? ",\n" : "\n");
    }
    json << "  }\n}\n";
    return bool(json);
}

} // namespace artgen
