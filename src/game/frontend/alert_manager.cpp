/*
 * Keeps a scene's column of alert cards. OnCreate registers the manager, finds the holder and
 * centres its grid. Alert makes room if needed, spawns a card under the holder, lists it and
 * starts its slide; a card that has slid out reports back through RemoveFromList. ShowAlert serves
 * callers that do not know whether the scene has a manager.
 */
#include "game/frontend/alert_manager.hpp"

#include <algorithm>
#include <cmath>

#include "game/frontend/alert.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/template.hpp"
#include "runtime/transform.hpp"
#include "runtime/ui/grid_layout.hpp"
#include "runtime/ui/rect_transform.hpp"

namespace game {

RG_REGISTER_TYPE(AlertManager, "AlertManager") {
    type.Required("alertTemplate", &AlertManager::alertTemplate)
        .Field("screenTimeDuration", &AlertManager::screenTimeDuration)
        .Field("transitionDuration", &AlertManager::transitionDuration)
        .Field("maximumAlertsOnScreen", &AlertManager::maximumAlertsOnScreen)
        .State("alertHolder", &AlertManager::alertHolder);
}

void AlertManager::OnCreate() {
    rg::Runtime& runtime = GetRuntime();
    runtime.GetInstances().Set(this);
    alertHolder = runtime.FindWithTag("AlertHolder");
    if (!alertHolder) return;
    activeAlerts.clear();
    grid = alertHolder->GetComponent<rg::GridLayout>();
    if (!grid) {
        runtime.Log().Error(alertHolder->Name() + ": the alert holder needs a GridLayout.");
        return;
    }
    // One column of cards, centred on the canvas.
    float canvasWidth = 0;
    if (rg::SceneObject* canvas = runtime.FindWithTag("Canvas"))
        if (auto* rect = canvas->GetComponent<rg::RectTransform>()) canvasWidth = rect->Size().x;
    // A canvas 1280 wide with cells of 400 gives 640 - 200 = 440.
    grid->padding.left = int(std::lround(canvasWidth * 0.5f - grid->CellSize().x * 0.5f));
}

int AlertManager::LeftPaddingDifference() const {
    // A padding of 440 gives -180; without a grid the result is the full 260.
    return 260 - (grid ? grid->padding.left : 0);
}

void AlertManager::Alert(const std::string& text) {
    if (!alertHolder || !alertTemplate) return;
    rg::Pool& pool = GetRuntime().GetPool();
    // A limit of 0 or less means no limit. At a limit of 3 with three cards listed, the oldest
    // goes before the fourth is spawned.
    if (maximumAlertsOnScreen > 0 && int(activeAlerts.size()) >= maximumAlertsOnScreen) {
        // The oldest card goes at once, without sliding out.
        game::Alert* oldest = activeAlerts.back();
        // Despawn does not touch the list, so the entry is taken out here.
        activeAlerts.pop_back();
        oldest->Despawn();
    }
    rg::Transform& holder = alertHolder->GetTransform();
    rg::SceneObject* card = pool.Spawn(*alertTemplate, holder.Position(), {1, 0, 0, 0}, &holder);
    auto* alert = card->GetComponent<game::Alert>();
    if (!alert) {
        GetRuntime().Log().Error(card->Name() + ": the alert template needs an Alert component.");
        pool.Despawn(card);
        return;
    }
    // First among the siblings and first in the list, so both orders stay newest first.
    card->GetTransform().SetAsFirstSibling();
    activeAlerts.insert(activeAlerts.begin(), alert);
    alert->SetAlert(text, screenTimeDuration, transitionDuration);
}

void AlertManager::RemoveFromList(game::Alert* alert) {
    // Does nothing for a card that is no longer listed.
    std::erase(activeAlerts, alert);
}

void ShowAlert(rg::Runtime& runtime, const std::string& text) {
    if (AlertManager* manager = AlertManager::Instance())
        manager->Alert(text);
    else
        runtime.Log().Info("Alert: " + text);
}

} // namespace game
