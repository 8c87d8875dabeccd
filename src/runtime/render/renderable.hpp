#pragma once
#include <string>

#include "runtime/component.hpp"
#include "runtime/render/material.hpp"

namespace rg {

class DrawList;
struct RenderContext;

// Base of the components that draw into the world (sprites, lines, particles): where they
// sort and how their texture is laid. The renderer asks every live one for its triangles.
class Renderable : public Component {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    Material material;

    Material* GetMaterial() { return &material; }
    const std::string& SortingLayer() const { return sortingLayer; }
    void SetSortingLayer(std::string name) { sortingLayer = std::move(name); }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    // Adds this frame's drawing to `list`, in screen pixels through `context`.
    virtual void CollectDraws(DrawList& list, const RenderContext& context) = 0;
};

} // namespace rg
