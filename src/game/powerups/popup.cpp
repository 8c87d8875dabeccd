/*
 * Exposes the power-up records and schedule entries to content under their field names, and
 * registers the check for the "Popups" folder. The check loads one record and gathers its problems
 * into a single text, so an author sees them together rather than one per run.
 */
#include "game/powerups/popup.hpp"

#include "runtime/audio/audio_clip.hpp"
#include "runtime/content_checker.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(Popup, "Popup") {
    type.Field("popupType", &Popup::type)
        .Field("icon", &Popup::icon)
        .Field("buttonLook", &Popup::buttonLook)
        .Field("timeDisappear", &Popup::timeDisappear)
        .Field("useTime", &Popup::useTime)
        .Field("health", &Popup::health)
        .Field("attackRate", &Popup::attackRate)
        .Field("enemyTimeSlow", &Popup::enemyTimeSlow)
        .Field("healWalls", &Popup::healWalls)
        .Field("effectSound", &Popup::effectSound)
        .Required("clickButtonSound", &Popup::clickButtonSound);
}

RG_REGISTER_TYPE(PopupSpawn, "PopupSpawn") {
    type.Required("popup", &PopupSpawn::popup)
        .Field("absoluteTime", &PopupSpawn::absoluteTime)
        .Field("position", &PopupSpawn::position);
}

namespace {

// The rules of the "Popups" folder beyond the field types: what the manager divides by,
// waits on or shows must make sense.
bool CheckPopup(rg::Runtime& runtime, const std::string& path, std::string& error) {
    const Popup* pop = runtime.GetAssets().GetRecord<Popup>(path, &error);
    if (!pop) return false;
    // Each problem gets its own line in the form path, field, reason; the line break is added only
    // when some text is already there.
    auto add = [&](const char* field, const char* what) {
        error += (error.empty() ? "" : "\n") + path + ": " + field + ": " + what;
    };
    if (!pop->icon) add("icon", "an opened box shows the power-up's icon; it needs one");
    if (!pop->buttonLook) add("buttonLook", "the button shows the held power-up by it; it needs one");
    if (!pop->clickButtonSound) add("clickButtonSound", "every power-up needs its button sound");
    if (pop->timeDisappear < 0)
        add("timeDisappear", "seconds cannot be negative (0 keeps a box until it is opened)");
    if (pop->useTime < 1) add("useTime", "an effect lasts at least one second");
    // Written as a negated comparison so that a NaN, which fails every ordering, is rejected along
    // with 0 and negative values.
    if (!(pop->health > 0)) add("health", "a box needs some health to be shot open");
    if (pop->type == PopupType::AttackRate && !(pop->attackRate > 0))
        add("attackRate", "the fire rate is multiplied by it and divided by it again; it must be above 0");
    // Effect values are checked only for the type that uses them. Here 0.5 and 1 pass, while 0 and
    // 1.5 are refused.
    if (pop->type == PopupType::TimeSlowsDown && !(pop->enemyTimeSlow > 0 && pop->enemyTimeSlow <= 1))
        add("enemyTimeSlow", "the slowed enemy time must lie above 0 and at most 1");
    if (pop->type == PopupType::HealWalls && pop->healWalls < 0)
        add("healWalls", "healing cannot be negative");
    // The collected text is itself the verdict, so a new rule only has to call add to make the
    // record fail.
    return error.empty();
}

// Initialising this constant is what performs the registration; nothing reads its value.
[[maybe_unused]] const bool registered = rg::RegisterRecordFolder("Popups", &CheckPopup);

} // namespace

} // namespace game
