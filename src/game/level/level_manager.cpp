// The level controller.
//   registration          the fields of waves, groups and the controller
//   creation              music, texts, screens, totals, rewards, the level's start event
//   the timeline          the wave clock, breaks and the release of groups
//   counting, win, lose   kills, the win and loss screens and their rewards
//   enemy time, delayed calls
#include "game/level/level_manager.hpp"

#include <cmath>

#include "game/battlefield/node.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_sound_controller.hpp"
#include "game/persistence/database.hpp"
#include "game/persistence/game_settings.hpp"
#include "game/store/windows_manager.hpp"
#include "runtime/analytics/analytics.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"
#include "runtime/text/number_format.hpp"
#include "runtime/ui/text.hpp"

namespace game {

RG_REGISTER_TYPE(SingleWave, "SingleWave") {
    type.Field("enemies", &SingleWave::enemies)
        .Field("timeBetweenEach", &SingleWave::timeBetweenEach)
        .Required("startPosition", &SingleWave::startPosition)
        .Field("timeUntill", &SingleWave::timeUntill);
}

RG_REGISTER_TYPE(Wave, "Wave") {
    type.Field("waves", &Wave::waves)
        .Field("timeUntillWave", &Wave::timeUntillWave)
        .Field("breakTime", &Wave::breakTime);
}

RG_REGISTER_TYPE(LevelManager, "LevelManager") {
    type.Field("level", &LevelManager::level)
        .Field("projectileLevel", &LevelManager::projectileLevel)
        .Field("weaponPoints", &LevelManager::weaponPoints)
        .Field("abilityPoints", &LevelManager::abilityPoints)
        .Field("gold", &LevelManager::gold)
        .Field("uniqeGold", &LevelManager::uniqeGold)
        .Field("laserColor", &LevelManager::laserColor)
        .Field("levelMusic", &LevelManager::levelMusic)
        .Field("loseSound", &LevelManager::loseSound)
        .Field("winSound", &LevelManager::winSound)
        .Field("spawn", &LevelManager::spawn)
        .Field("loop", &LevelManager::loop)
        .Field("waves", &LevelManager::waves)
        .Field("enemyTime", &LevelManager::enemyTime)
        .State("end", &LevelManager::end)
        .State("index", &LevelManager::index)
        .State("loopCount", &LevelManager::loopCount)
        .State("counter", &LevelManager::counter)
        .State("breakCounter", &LevelManager::breakCounter)
        .State("spawnTime", &LevelManager::spawnTime)
        .State("startedBreakCount", &LevelManager::startedBreakCount)
        .State("showStore", &LevelManager::showStore)
        .State("levelName", &LevelManager::levelName)
        .Reported("isPaused", &LevelManager::IsPaused)
        .Reported("totalEnemiesAmount", &LevelManager::TotalEnemiesAmount)
        .Reported("killedEnemies", &LevelManager::KilledEnemies)
        .Reported("totalLevelTime", &LevelManager::TotalLevelTime)
        .Reported("winAfterKillAll", &LevelManager::WinAfterKillAll);
}

namespace {
// A null text is skipped, so the timeline still runs in a level that lacks one of the tagged
// texts.
void Show(rg::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
} // namespace

// ---------------------------------------------------------------- creation

void LevelManager::OnCreate() {
    GetRuntime().GetInstances().Set(this);
    StartMusic();
    FindTexts();
    startedBreakCount = false;
    InitializeMenuSelection();
    FindScreens();
    levelName = GetRuntime().ActiveScene() ? GetRuntime().ActiveScene()->Name() : std::string();
    counter = 0;
    if (!waves.empty()) {
        // The clock starts towards the first wave here; later waves get their spawnTime in
        // WaveTimelineStep when the wave before them is released.
        spawnTime = waves[size_t(index)].timeUntillWave;
        Show(waveIndex, std::to_string(index + 1) + "/" + std::to_string(waves.size()));
    }
    SumTotals();
    DecideRewards();
    ClearPopButtonTimer();
    winAfterKillAll_ = true;
    UpdateAmmo();
    StartRoutine(StartLevelAnalyze());
}

void LevelManager::StartMusic() {
    // With music muted musicPlayer stays null, which is why Win and Lose test it before stopping
    // the music.
    if (Database::MuteMusic()) return;
    rg::SceneObject* camera = GetRuntime().FindWithTag("MainCamera");
    musicPlayer = camera ? camera->GetComponent<rg::AudioSource>() : nullptr;
    if (!musicPlayer) {
        GetRuntime().Log().Warning(Object().Name() +
                                   ": no audio source on the main camera for the level music");
        return;
    }
    musicPlayer->clip = levelMusic;
    musicPlayer->loop = true;
    musicPlayer->Play();
}

// A missing object and an object without a Text both give a logged null, so a level with an
// incomplete layout still starts.
rg::Text* LevelManager::FindText(const char* tag) const {
    rg::SceneObject* o = GetRuntime().FindWithTag(tag);
    rg::Text* text = o ? o->GetComponent<rg::Text>() : nullptr;
    if (!text) GetRuntime().Log().Warning(Object().Name() + ": no text tagged \"" + tag + "\" in the level");
    return text;
}

rg::SceneObject* LevelManager::FindScreen(const char* tag) const {
    rg::SceneObject* o = GetRuntime().FindWithTag(tag);
    if (!o) GetRuntime().Log().Warning(Object().Name() + ": no screen tagged \"" + tag + "\" in the level");
    return o;
}

void LevelManager::FindTexts() {
    waveTimer = FindText("NextWaveTimerText");
    waveIndex = FindText("WaveCountText");
    timerText = FindText("TimerText");
    goldText = FindText("Ammo_Text");
}

void LevelManager::FindScreens() {
    win = FindScreen("WinGameobject");
    lose = FindScreen("LoseGameobject");
    playLevelPayment = FindScreen("PlayLevelPayment");
    for (rg::SceneObject* screen : {win, lose, playLevelPayment})
        if (screen) screen->SetActive(false);
}

void LevelManager::SumTotals() {
    for (const Wave& w : waves) {
        totalLevelTime_ += w.breakTime;
        for (const SingleWave& group : w.waves)
            totalEnemiesAmount_ += group.EnemiesAmount();
    }
    // Only the last timeUntillWave is added because these times are points on one running clock,
    // not gaps between waves. Waves at 5 and 20 with breaks of 3 each give 20 + 6 = 26 seconds at
    // normal enemy time.
    if (!waves.empty()) totalLevelTime_ += waves.back().timeUntillWave;
}

// Settles at creation what a win will pay. A level below the slot's LastLevel has been won before,
// so its points, projectile upgrade and shop opening are dropped and uniqeGold becomes the plain
// gold. With LastLevel 5, level 3 pays the replay reward and level 5 the authored one. Without a
// slot the authored rewards stand.
void LevelManager::DecideRewards() {
    showStore = true;
    const Slot* slot = CurrentSlot();
    if (!slot || level >= slot->LastLevel) return;
    // None tells Win to leave the slot's projectile level alone; otherwise replaying an early
    // level would set it back.
    projectileLevel = ProjectileLevel::None;
    weaponPoints = 0;
    abilityPoints = 0;
    showStore = false;
    uniqeGold = gold;
}

// A level without power-up boxes (no PopupManager) shows no box timer: its text is cleared.
void LevelManager::ClearPopButtonTimer() {
    rg::SceneObject* button = GetRuntime().FindWithTag("PopButton");
    rg::SceneObject* timer = button ? button->FindChild("TimerText") : nullptr;
    if (rg::Text* text = timer ? timer->GetComponent<rg::Text>() : nullptr) text->SetText("");
}

Slot* LevelManager::CurrentSlot() const {
    return Database::Instance() ? Database::Instance()->CurrentSlot() : nullptr;
}

// ---------------------------------------------------------------- the timeline

void LevelManager::Update() {
    KeyboardShortcuts();
    if (!waves.empty() && spawn) WaveTimelineStep(GetRuntime().GetClock().DeltaTime());
}

// Alternates between two phases. The wave clock runs up to spawnTime, then stands still while
// breakCounter counts the wave's breakTime; when that ends, the wave at index is released and the
// clock goes on towards the next one. The clock is not reset between waves, so timeUntillWave
// values have to rise from wave to wave to leave clock time between them.
void LevelManager::WaveTimelineStep(float dt) {
    if (end) return;
    if (startedBreakCount) {
        const Wave& wave = waves[size_t(index)];
        // The break uses plain game time, while the wave clock below is scaled by enemyTime: at
        // 0.5 the clock needs twice as long, but a break keeps its length.
        breakCounter += dt;
        Show(timerText, rg::FormatNumber(std::ceil(wave.breakTime - breakCounter), "#,#"));
        if (breakCounter < wave.breakTime) return;
        breakCounter = 0;
        startedBreakCount = false;
        // SpawnWave takes the wave by value, so the routine keeps its own copy after this step has
        // moved on to another index. It passes false because SumTotals has already counted these
        // enemies.
        StartRoutine(SpawnWave(wave, false));
        // Shown before index moves on, so the text names the wave just released: index 0 of 8
        // gives "1/8".
        Show(waveIndex, std::to_string(index + 1) + "/" + std::to_string(waves.size()));
        ++index;
        if (index >= int(waves.size())) {
            index = 0;
            // loop counts the repeats after the first pass: 0 ends after one pass, while 2 ends
            // when loopCount has reached 2, after three. Ending stops only the timeline; the level
            // itself is still won through AddKill.
            end = loopCount == loop;
            ++loopCount;
            return;
        }
        spawnTime = waves[size_t(index)].timeUntillWave;
    }
    counter += dt * enemyTime;
    Show(waveTimer, std::to_string(int(std::ceil(spawnTime - counter))));
    if (counter >= spawnTime) startedBreakCount = true;
}

// Each delay starts when the one before it has run out, so they add up: groups with timeUntill 2
// and 3 start 2 and 5 seconds after the wave's release. A started group runs as its own routine,
// so a long group does not hold back the next.
rg::Routine LevelManager::SpawnWave(Wave wave, bool callOutside) {
    for (SingleWave& group : wave.waves) {
        co_await rg::WaitSeconds(group.timeUntill);
        // Moving the group out is fine here, as it belongs to this routine's own copy of the wave
        // and its delay has already been read.
        StartRoutine(SpawnSingleWave(std::move(group), callOutside));
    }
}

rg::Routine LevelManager::SpawnSingleWave(SingleWave wave, bool callOutside) {
    const glm::vec3 at = wave.startPosition ? wave.startPosition->GetTransform().Position() : glm::vec3(0);
    for (const rg::Template* enemy : wave.enemies) {
        SpawnEnemy(enemy, glm::vec2(at), wave.startPosition, callOutside);
        // enemyTime is read afresh for each wait, so a change takes effect from the next gap: 2
        // seconds become 4 at a factor of 0.5.
        co_await rg::WaitSeconds(wave.timeBetweenEach / enemyTime);
    }
}

Enemy* LevelManager::SpawnEnemy(const rg::Template* enemy, glm::vec2 position, Node* startPos,
                                bool callOutside) {
    if (!enemy) {
        GetRuntime().Log().Error(Object().Name() + ": a wave names no enemy template");
        return nullptr;
    }
    rg::SceneObject* spawned = GetRuntime().GetPool().Spawn(*enemy, glm::vec3(position, 0));
    Enemy* e = spawned ? spawned->GetComponent<Enemy>() : nullptr;
    if (!e) {
        GetRuntime().Log().Error(enemy->Name() + " has no Enemy component");
        // The object has already been taken from the pool, so it is handed back before giving up.
        if (spawned) GetRuntime().GetPool().Despawn(spawned);
        return nullptr;
    }
    e->SetEnemy(startPos);
    // Counted only after the spawn has succeeded; an enemy that never appeared could not be
    // killed, and the total would stay out of reach.
    if (callOutside) ++totalEnemiesAmount_;
    return e;
}

// ---------------------------------------------------------------- counting, win, lose

void LevelManager::AddKill() {
    ++killedEnemies_;
    // The total can grow while the level runs: with 19 of 20 killed, one enemy spawned with
    // callOutside makes it 21, and the next kill does not win yet. The comparison is >= because
    // SetKilledEnemies and SetTotalEnemiesAmount can move either number past the other.
    if (winAfterKillAll_ && killedEnemies_ >= totalEnemiesAmount_) Win();
}

void LevelManager::SetKilledEnemies(int amount) {
    if (amount >= 0) killedEnemies_ = amount;
}

void LevelManager::Win() {
    SendEvent("_finished");
    Slot* slot = CurrentSlot();
    // Only winning the furthest level reached opens another, and kLastLevel is the ceiling:
    // winning 9 gives 10, winning 10 stays at 10. The rewards below are unaffected, as
    // DecideRewards fixed them when the level was created.
    if (slot && level == slot->LastLevel) slot->LastLevel = std::min(slot->LastLevel + 1, kLastLevel);
    if (win) win->SetActive(true);
    PlayOneShot(winSound);
    if (musicPlayer) musicPlayer->Stop();
    RewardText();
    // The flag is written only when there are points to spend; a win without points leaves it as
    // it was.
    if (weaponPoints != 0 || abilityPoints != 0) WindowsManager::OPEN_SHOP() = showStore;
    if (slot) {
        slot->Points += weaponPoints;
        slot->AbilityPoints += abilityPoints;
        slot->Gold += uniqeGold;
        slot->GoldEarned += uniqeGold;
    }
    if (slot && projectileLevel != ProjectileLevel::None) {
        slot->LastProjectileLevel = projectileLevel;
        SetAllOwnedProjectilesLevel(projectileLevel);
    }
    BindWinButtons();
    Pause(true);
    // Comes last because it can change scene, and ChangeLevel writes the save slot: the rewards
    // must be in it by then.
    GoToEndingOnFirstFinalWin();
}

void LevelManager::GoToEndingOnFirstFinalWin() {
    if (level != kLastLevel || !Database::Instance()) return;
    GameSettings settings(GetRuntime().GetSettings());
    const std::string& slot = Database::Instance()->CurrentSlotName();
    // The flag is kept per save slot, so each slot goes to the ending scene by itself once; later
    // wins of the last level stay on the win screen.
    if (settings.GameEnded(slot) != 0) return;
    settings.SetGameEnded(slot, 1);
    ChangeLevel("EndingScene");
}

void LevelManager::Lose() {
    SendEvent("_lost");
    if (lose) lose->SetActive(true);
    PlayOneShot(loseSound);
    if (musicPlayer) musicPlayer->Stop();
    Pause(true);
    BindLoseButtons();
}

void LevelManager::Pause(bool pause) {
    // A time scale of zero also holds everything that waits in game seconds, such as pending
    // spawns and CallLater calls, until the pause is lifted.
    GetRuntime().GetClock().SetTimeScale(pause ? 0.0f : 1.0f);
    isPaused_ = pause;
}

void LevelManager::PlayOneShot(const rg::AudioClip* clip) {
    if (!clip) return;
    // The clip goes through the level's sound controller; when there is none, it is silently
    // dropped.
    if (EnemySoundController* sounds = EnemySoundController::Instance())
        sounds->PlayOneShotSound(clip, glm::vec2(0), 0, false);
}

void LevelManager::SendEvent(const std::string& suffix) {
    // The level number and suffix form the event name, for example "level3_finished".
    GetRuntime().Service<rg::Analytics>().CustomEvent("level" + std::to_string(level) + suffix);
}

rg::Routine LevelManager::StartLevelAnalyze() {
    co_await rg::WaitSeconds(0.5f);
    SendEvent("_started");
}

// ---------------------------------------------------------------- enemy time, delayed calls

rg::Routine LevelManager::SetEnemyTime(float time, float speed) {
    // The exact float comparison is sound because the last step assigns the target itself instead
    // of adding to it. From 1 to 0.5 at speed 2 with frames of 0.1 seconds, the step is 0.2: 0.8,
    // 0.6, then 0.5.
    while (enemyTime != time) {
        const float step = speed * GetRuntime().GetClock().DeltaTime();
        if (std::abs(time - enemyTime) <= step)
            enemyTime = time;
        else
            enemyTime += time > enemyTime ? step : -step;
        co_await rg::EndOfFrame();
    }
}

void LevelManager::CallLater(CallLaterFunction clf, float seconds) {
    // The routine runs on this controller, not on the caller, so the call is still made if the
    // calling component goes away first. Whatever clf captures must therefore remain valid until
    // then.
    StartRoutine(CallLaterRoutine(std::move(clf), seconds));
}

rg::Routine LevelManager::CallLaterRoutine(CallLaterFunction clf, float seconds) {
    co_await rg::WaitSeconds(seconds);
    // An empty function is ignored, since calling an empty std::function throws.
    if (clf) clf();
}

} // namespace game
