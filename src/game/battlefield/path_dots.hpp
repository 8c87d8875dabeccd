#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "runtime/component.hpp"

namespace rg {
class SceneObject;
class Sprite;
} // namespace rg

namespace game {

class Node;

// Draws a level's path from its node graph: when the level comes alive, lays a row of dots
// (child objects named "Dot", each a sprite) along every link of the nodes under `nodes`,
// next-node and lever links alike, so the path drawn is always the one enemies walk.
// A link is split into equal steps of at most `spacing` world units, a dot at each end
// and between. A link out of a node that holds a bridge is the bridge's own way across and
// gets no dots. A dot closer than 0.6 × `spacing` to one already laid is left out, so links
// that meet at a node or run side by side do not crowd.
class PathDots final : public rg::Component {
public:
    rg::SceneObject* nodes = nullptr; // authored: the object whose children hold the Nodes
    const rg::Sprite* sprite = nullptr;
    glm::vec2 size{0.4f, 0.4f}; // drawn size of a dot, world units
    int sortingOrder = -40;
    float spacing = 0.5f; // world units
    int dotCount = 0;     // state: dots laid

    void OnCreate() override;

private:
    void LayLink(const Node& from, const Node& to, std::vector<glm::vec3>& laid);
    void LayDot(glm::vec3 position, std::vector<glm::vec3>& laid);
};

} // namespace game
