#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files.hpp"

// The disk, with writes that fail on demand: a full disk, a folder that refuses changes, or
// a process that dies in the middle of a write.
class FaultyFiles final : public rg::FileSystem {
public:
    // While not empty, every write fails with this reason and changes nothing.
    std::string failWrites;
    // When set, it does the writing instead of the disk (and failWrites is not looked at).
    std::function<bool(const std::filesystem::path&, std::string_view, std::string*)> write;
    // Every path a write was tried for, in order.
    mutable std::vector<std::filesystem::path> writes;

    bool WriteAtomic(const std::filesystem::path& path, std::string_view data,
                     std::string* error) const override {
        writes.push_back(path);
        if (write) return write(path, data, error);
        if (!failWrites.empty()) {
            if (error) *error = failWrites;
            return false;
        }
        return rg::FileSystem::WriteAtomic(path, data, error);
    }
    size_t WritesTo(const std::filesystem::path& path) const {
        size_t n = 0;
        for (const auto& p : writes)
            n += p == path;
        return n;
    }
};
