#pragma once
#include "runtime/component.hpp"

namespace game {

// What a lever drives: bridges, and other levers.
class IAction : public rg::Component {
public:
    virtual void OnLeverDown() = 0;
    virtual void OnLeverUp() = 0;
};

} // namespace game
