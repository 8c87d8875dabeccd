#pragma once
#include "game/battlefield/action.hpp"
#include "runtime/routine.hpp"

namespace rg {
class SpriteRenderer;
}

namespace game {

// A bridge whose sprite height shrinks to `targetDown` when its lever goes down and
// grows back when it goes up, keeping its top edge in place. A move requested while
// another runs is dropped.
class Bridge final : public IAction {
public:
    // --- authored ---
    float targetDown = 0;    // sprite height of the lowered bridge, scene units
    float downPerSecond = 1; // height change, units per game second
    // --- run time ---
    float targetUp = 0; // height before the first frame
    bool isBridgeDown = false;
    bool inMiddle = false;
    rg::SpriteRenderer* sr = nullptr;

    bool IsBridgeDown() const { return isBridgeDown; }
    bool InMiddle() const { return inMiddle; }
    float Height() const;

    void OnLeverDown() override;
    void OnLeverUp() override;

    void Start() override;

private:
    void StartMove(float target);
    rg::Routine MoveTowards(float target);
    void SetHeight(float height);
};

} // namespace game
