#pragma once
#include <map>
#include <string>

namespace rg {

class Assets;

// Maps scene names ("Level - 3", "Menu") to content files through scenes/index.json.
class SceneIndex {
public:
    explicit SceneIndex(const Assets& assets);
    // The content path for a scene name, or for a path to a scene file; "" when unknown.
    std::string Resolve(const std::string& nameOrPath) const;
    // The scene name of a content path ("" when the index does not list it).
    std::string NameOf(const std::string& path) const;
    const std::map<std::string, std::string>& Entries() const { return entries_; }
    const std::string& Error() const { return error_; }

private:
    const Assets& assets_;
    std::map<std::string, std::string> entries_;
    std::string error_;
};

} // namespace rg
