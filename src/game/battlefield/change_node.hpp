#pragma once
#include <cstdint>
#include <vector>

#include "runtime/component.hpp"
#include "runtime/enum_names.hpp"

namespace game {

class Node;

// One link to set: node -> changeNode, or changeNode -> node when `reverese`.
struct ChangingPair {
    Node* node = nullptr;
    Node* changeNode = nullptr;
    bool forceRight = false; // given to the node the new link points to
    bool reverese = false;
};

enum class ChangeNodeCallback : int32_t { WhenDisabled = 0 };

// Rewires links of the path graph when its scene object is disabled (a wall that
// falls opens a shortcut). Not undone when enabled again.
class ChangeNode final : public rg::Component {
public:
    std::vector<ChangingPair> pair;
    ChangeNodeCallback callback = ChangeNodeCallback::WhenDisabled;

    void OnDisable() override;

private:
    void Rewire();
};

} // namespace game

RG_ENUM_NAMES(game::ChangeNodeCallback, {"WhenDisabled", game::ChangeNodeCallback::WhenDisabled})
