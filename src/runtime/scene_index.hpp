#pragma once
#include <map>
#include <string>
#include <vector>

namespace rg {

class Assets;

// Maps scene names ("Level - 3", "Menu") to content files through the scenes/index.json of
// every content root. The indexes combine: each root adds its scenes, and where two roots
// name the same scene the root searched first wins (an extra content folder can add scenes
// and replace shipped ones; the shipped ones it does not name stay). A file an entry names
// is found like any content path, in the first root that has it.
class SceneIndex {
public:
    explicit SceneIndex(const Assets& assets);
    // The content path for a scene name, or for a path to a scene file; "" when unknown.
    std::string Resolve(const std::string& nameOrPath) const;
    // The scene name of a content path ("" when the index does not list it).
    std::string NameOf(const std::string& path) const;
    const std::map<std::string, std::string>& Entries() const { return entries_; }
    // Problems of the index files, each with the file it is in.
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    void Read(const std::string& file);

    const Assets& assets_;
    std::map<std::string, std::string> entries_;
    std::vector<std::string> errors_;
};

} // namespace rg
