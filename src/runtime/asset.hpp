#pragma once
#include <string>

namespace rg {

// Base of everything loaded by path from content/ and shared by all users:
// sprites, clips, templates, fonts and records.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& AssetPath() const { return assetPath_; }
    void SetAssetPath(std::string p) { assetPath_ = std::move(p); }

private:
    std::string assetPath_;
};

} // namespace rg
