#pragma once
#include <optional>
#include <vector>

#include "game/powerups/popup.hpp"
#include "runtime/color.hpp"
#include "runtime/component.hpp"
#include "runtime/runtime.hpp"

namespace rg {
class AudioClip;
class Button;
class Image;
class SceneObject;
class Sprite;
class Template;
class Text;
} // namespace rg

namespace game {

class TimeSlowsDownEffect;
class Weapon;

// The power-ups of a level, one manager per level scene that has them: it spawns the boxes
// of the level's schedule, puts an opened box's power-up on the button (tagged "PopButton",
// with a child "TimerText"), uses it when the button is tapped and takes its effect back when
// its seconds run out. One power-up is in use at a time; the button holds the one collected
// last.
class PopupManager final : public rg::Component {
public:
    // --- authored ---
    const rg::Template* popupTemplate = nullptr; // the box; none: the level has no power-ups
    std::vector<PopupSpawn> popups;              // the schedule
    const rg::Sprite* noPopupButton = nullptr;   // the button holding nothing
    const rg::Template* timeSlowsDownEffect = nullptr;
    rg::Color feedbackColor{0, 0, 1, 0.3f}; // the touch flash of a used power-up

    // --- run time ---
    std::vector<const Popup*> activePops; // in use (at most one)
    rg::Button* popButton = nullptr;
    rg::Text* timerText = nullptr;
    rg::Image* popupButtonImage = nullptr;
    // The weapons an AttackRate power-up sped up; none between effects.
    std::optional<std::vector<Weapon*>> weaponsUsedOn;
    bool hasPop = false; // held on the button, not yet used
    TimeSlowsDownEffect* timeEffect = nullptr;
    rg::SceneObject* popupSoundEffect = nullptr;

    // The manager of the running level; null in a level without power-ups.
    static PopupManager* Instance() { return rg::CurrentInstance<PopupManager>(); }
    const rg::Template* PopupTemplate() const { return popupTemplate; }

    // An opened box's power-up reaches the button (replacing one held there).
    void SetPopup(const Popup* pop);
    // The button's tap: uses `pop` unless the level is paused or a power-up is in use.
    void ClickThePopupButton(const Popup* pop);
    // Starts the effect, without checks.
    void UsePopup(const Popup* pop);
    // Places one scheduled box after its time.
    rg::Routine SpawnPopup(PopupSpawn ps);
    // Takes the effect of `pop` back; nothing when it is not in use (taken back already).
    void RemovePopupEffect(const Popup* pop);
    // Ends `pop` at once together with every routine of the manager (the tutorial).
    void RemovePopupNow(const Popup* pop);
    // Takes back every effect in use (the level is left).
    void RemoveAllPopups();
    int ActivePopupCount() const { return int(activePops.size()); }

    void Start() override;

private:
    rg::Routine UseCountdown(const Popup* pop);
    rg::Routine EffectSound(const Popup* pop);
    rg::Routine FadeMusic(float to);
    // One enemy-time ramp at a time: a new one replaces the one still running.
    void RampEnemyTime(float to);
    std::vector<Weapon*> SlotWeapons() const;
    void ShowEmptyButton();
    void ReturnEffectSound();
    void Log(const char* what, const Popup* pop);

    rg::RoutineHandle enemyTimeRamp_;
    const rg::AudioClip* effectClip_ = nullptr; // what popupSoundEffect was given to play
    // The music's volume before a slow-time effect turned it down; restored when the effect's
    // sound ends or the power-up is ended at once.
    std::optional<float> musicVolumeBefore_;
};

} // namespace game
