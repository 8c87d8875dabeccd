#pragma once
#include <string>
#include <vector>

#include "runtime/component.hpp"
#include "runtime/runtime.hpp"

namespace rg {
class GridLayout;
class SceneObject;
class Template;
} // namespace rg

namespace game {

class Alert;

// Shows short messages to the player as cards that slide in from the left, stay, and slide
// out. One per scene that talks to the player (the menu and every level); a scene without an
// object tagged "AlertHolder" shows no alerts.
class AlertManager final : public rg::Component {
public:
    // --- authored ---
    const rg::Template* alertTemplate = nullptr;
    float screenTimeDuration = 10; // real seconds a card stays fully in
    float transitionDuration = 1;  // speed factor of the slide
    int maximumAlertsOnScreen = 3;

    // --- run-time state ---
    rg::SceneObject* alertHolder = nullptr;
    std::vector<game::Alert*> activeAlerts; // newest first
    rg::GridLayout* grid = nullptr;

    static AlertManager* Instance() { return rg::CurrentInstance<AlertManager>(); }
    // Shows `text` (rich text) on a new card at the top of the column.
    void Alert(const std::string& text);
    // 260 minus the grid's left padding: how far a card's content is shifted to start flush.
    int LeftPaddingDifference() const;
    void RemoveFromList(game::Alert* alert);

    void OnCreate() override;
};

// Tells the player `text` through the scene's alert manager; logged when the scene has none.
void ShowAlert(rg::Runtime& runtime, const std::string& text);

} // namespace game
