#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/level/wave.hpp"
#include "game/persistence/save_records.hpp"
#include "game/weapons/projectile_level.hpp"
#include "runtime/component.hpp"
#include "runtime/render/gradient.hpp"
#include "runtime/runtime.hpp"

namespace rg {
class AudioClip;
class AudioSource;
class Template;
class Text;
} // namespace rg

namespace game {

class Enemy;
class Node;

// A call handed to LevelManager::CallLater: no arguments, no result.
using CallLaterFunction = std::function<void()>;

// The level controller: one per level scene, reached through Instance(). Runs the wave
// timeline, counts kills, wins and loses the level, owns the level's pause and the enemy
// time factor, and runs delayed calls for every component of the level.
class LevelManager final : public rg::Component {
public:
    // Levels are numbered 1 to kLastLevel; winning the last one ends the game.
    static constexpr int kLastLevel = 10;

    // --- authored ---
    int level = 1;
    ProjectileLevel projectileLevel = ProjectileLevel::None;
    int weaponPoints = 0;
    int abilityPoints = 0;
    int gold = 0;
    int uniqeGold = 0;
    rg::Gradient laserColor;
    const rg::AudioClip* levelMusic = nullptr;
    const rg::AudioClip* loseSound = nullptr;
    const rg::AudioClip* winSound = nullptr;
    bool spawn = true;
    int loop = 0;
    std::vector<Wave> waves;
    float enemyTime = 1;

    // --- run-time state ---
    rg::Text* timerText = nullptr;
    rg::Text* waveTimer = nullptr;
    rg::Text* waveIndex = nullptr;
    rg::Text* goldText = nullptr;
    bool end = false;
    int index = 0;
    int loopCount = 0;
    float counter = 0;
    float breakCounter = 0;
    float spawnTime = 0;
    bool startedBreakCount = false;
    bool showStore = true;
    std::string levelName;
    rg::SceneObject* win = nullptr;
    rg::SceneObject* lose = nullptr;
    rg::SceneObject* playLevelPayment = nullptr;
    rg::AudioSource* musicPlayer = nullptr;

    // The level controller of the level now running; null outside a level.
    static LevelManager* Instance() { return rg::CurrentInstance<LevelManager>(); }

    bool IsPaused() const { return isPaused_; }
    int TotalEnemiesAmount() const { return totalEnemiesAmount_; }
    int KilledEnemies() const { return killedEnemies_; }
    bool WinAfterKillAll() const { return winAfterKillAll_; }
    void SetWinAfterKillAll(bool value) { winAfterKillAll_ = value; }
    float TotalLevelTime() const { return totalLevelTime_; }
    // The aiming laser's colours in this level.
    const rg::Gradient& LaserColor() const { return laserColor; }
    float EnemyTime() const { return enemyTime; }
    rg::AudioSource* MusicPlayer() const { return musicPlayer; }
    const rg::AudioClip* UseSound() const { return levelMusic; }

    // Timed routines; the caller starts them on a component of its choice, and ending
    // that component's routines cancels what is left of them.
    rg::Routine SpawnWave(Wave wave, bool callOutside);
    rg::Routine SpawnSingleWave(SingleWave wave, bool callOutside);
    // Moves EnemyTime towards `time` at `speed` units per game second.
    rg::Routine SetEnemyTime(float time, float speed);

    // Takes one enemy of `enemy` from the pool at `position` and puts it on the graph at
    // `startPos`. Enemies spawned from outside the level's own timeline pass
    // callOutside = true so that the total waits for their death too. Null (logged) when
    // the template has no Enemy component.
    Enemy* SpawnEnemy(const rg::Template* enemy, glm::vec2 position, Node* startPos, bool callOutside);
    // Runs `clf` once after `seconds` game seconds (standing still while paused).
    void CallLater(CallLaterFunction clf, float seconds);
    rg::Routine CallLaterRoutine(CallLaterFunction clf, float seconds);

    void AddKill();
    void SetKilledEnemies(int amount);
    void SetTotalEnemiesAmount(int amount) { totalEnemiesAmount_ = amount; }
    void Win();
    void Lose();
    void Pause(bool pause);

    // --- gold, screens and leaving the level ---
    void DecreaseGold(int amount);
    bool EnoughGoldToShoot(int amount) const;
    // Ends running abilities, writes the save slot and changes scene through the loading screen.
    void ChangeLevel(const std::string& name);
    void SetAllOwnedProjectilesLevel(ProjectileLevel toLevel);
    static std::string BulletLevelNumber(ProjectileLevel level);

    void OnCreate() override;
    void Update() override;

private:
    void StartMusic();
    rg::Text* FindText(const char* tag) const;
    rg::SceneObject* FindScreen(const char* tag) const;
    void FindTexts();
    void FindScreens();
    void SumTotals();
    void DecideRewards();
    void ClearPopButtonTimer();
    void WaveTimelineStep(float dt);
    void KeyboardShortcuts();
    void UpdateAmmo();
    void InitializeMenuSelection();
    void PayToPlay(int fee, rg::SceneObject* before);
    bool CanPayToPlay(int fee) const;
    void RewardText();
    void BindWinButtons();
    void BindLoseButtons();
    void GoToEndingOnFirstFinalWin();
    bool SlotInTutorialTime() const;
    int EntryFee() const;
    void Alert(const std::string& text);
    // The current save slot; null when no Database or no slot is loaded (tests, tools).
    Slot* CurrentSlot() const;
    void PlayOneShot(const rg::AudioClip* clip);
    void SendEvent(const std::string& suffix);
    rg::Routine StartLevelAnalyze();

    bool isPaused_ = false;
    int totalEnemiesAmount_ = 0;
    int killedEnemies_ = 0;
    bool winAfterKillAll_ = true;
    float totalLevelTime_ = 0;
    rg::SceneObject* menuSelection_ = nullptr;
};

} // namespace game
