/*
 * Keeps a duplicate-free list of pointers to draw sources, which Renderer walks in BuildFrame.
 */
#pragma once
#include <algorithm>
#include <vector>

#include "runtime/render/draw_list.hpp"
#include "runtime/subsystem.hpp"

namespace rg {

class Runtime;

// The draw sources of a runtime (runtime.Service<DrawSources>()).
class DrawSources final : public Subsystem {
public:
    explicit DrawSources(Runtime&) {}
    void Add(DrawSource* s) {
        if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
    }
    // The list does not own its sources, so one must be removed before it is destroyed; removing
    // an unknown one does nothing.
    void Remove(DrawSource* s) {
        sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
    }
    const std::vector<DrawSource*>& All() const { return sources_; }

private:
    std::vector<DrawSource*> sources_;
};

} // namespace rg
