#pragma once
#include <string>
#include <vector>

namespace rg {

class Runtime;

// Checks layers.json, every scene (scenes/*.json and the scene index), every template
// (templates/**.json) of the content roots, and every record folder registered with
// RegisterRecordFolder: unknown component types and fields, fields of the wrong type,
// dangling references, missing templates, sprites and sounds, missing named children.
// Returns the error lines (file, object and field in each).
std::vector<std::string> CheckContent(Runtime& runtime);

// A folder of records of one kind, checked by loading each file.
using RecordFolderCheck = bool (*)(Runtime& runtime, const std::string& path, std::string& error);
bool RegisterRecordFolder(const char* folder, RecordFolderCheck check);

} // namespace rg
