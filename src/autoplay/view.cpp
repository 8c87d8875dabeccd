/*
 * Fills a View from the live scene and answers screen questions about it. Look first resets the
 * per-frame lists, then takes the camera matrix, since the positions gathered after it go through
 * ToScreen. A Path built from the node graph turns an enemy's position into the length left to the
 * portal, and LookAtPowerUps adds the boxes and the button at the end. Observer carries seen_ from
 * one call to the next to measure speed, which needs one Look per frame.
 */
#include "autoplay/view.hpp"

#include <algorithm>
#include <cctype>
#include <limits>

#include "game/battlefield/node.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/level/level_manager.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_tp.hpp"
#include "game/powerups/popup_controller.hpp"
#include "game/powerups/popup_manager.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/text.hpp"

namespace autoplay {

namespace {

// The number at the start of a text such as "1,234<sprite=0>"; 0 without digits.
int LeadingNumber(const std::string& text) {
    int n = 0;
    for (char c : text) {
        // Commas are skipped as thousands marks: "1,234<sprite=0>" gives 1, 12, 123, 1234 and
        // stops at '<'.
        if (c == ',') continue;
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Projects p onto the line through a and b and clamps to the segment; along receives the fraction
// from a to b. For a (0,0), b (10,0) and p (4,3), along is 40 / 100 = 0.4 and the distance is 3.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float& along) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Two nodes at the same place give a zero length; along is then 0 instead of a division by
    // zero.
    along = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + along * ab));
}

// The drawn path: every link of the node graph, with the length left from its end node.
struct Path {
    struct Link {
        glm::vec2 from, to;
        float toPortalFromEnd;
    };
    std::vector<Link> links;

    explicit Path(rg::Runtime& runtime) {
        std::vector<game::Node*> nodes;
        runtime.FindObjectsOfType(nodes);
        auto left = [](const game::Node* n) {
            float total = 0;
            // The hop limit ends the walk when the links form a ring.
            for (int hops = 0; n && n->NextNode() && hops < 512; ++hops) {
                total += glm::length(
                    glm::vec2(n->NextNode()->GetTransform().Position() - n->GetTransform().Position()));
                n = n->NextNode();
            }
            return total;
        };
        // A lever branch is a link of its own, but the length after either link follows NextNode.
        for (const game::Node* n : nodes)
            for (const game::Node* next : {n->NextNode(), n->NextLeverNode()})
                if (next)
                    links.push_back({glm::vec2(n->GetTransform().Position()),
                                     glm::vec2(next->GetTransform().Position()), left(next)});
    }
    // The length left from a point near the path; a point off every link counts its distance.
    float ToPortal(glm::vec2 p) const {
        float best = std::numeric_limits<float>::max(), result = 0;
        for (const Link& l : links) {
            float along = 0;
            const float d = SegmentDistance(p, l.from, l.to, along);
            // The distance picks the link and is not added to the result; on a tie the earlier
            // link stays.
            if (d < best) {
                best = d;
                // On a link 10 long at along 0.4, with 20 left from its end, this is 6 + 20 = 26.
                result = (1 - along) * glm::length(l.to - l.from) + l.toPortalFromEnd;
            }
        }
        return result;
    }
};

} // namespace

glm::vec2 View::ToScreen(glm::vec2 world) const {
    return glm::vec2(worldToScreen * glm::vec4(world, 0, 1));
}

bool View::OnScreen(glm::vec2 s, float margin) const {
    return s.x >= margin && s.y >= margin && s.x <= float(screenSize.x) - margin &&
           s.y <= float(screenSize.y) - margin;
}

bool Observer::OnUi(rg::Runtime& runtime, glm::vec2 screen) {
    rg::SceneObject* o = runtime.FindWithTag("Canvas");
    rg::Canvas* canvas = o ? o->GetComponent<rg::Canvas>() : nullptr;
    return canvas && canvas->Raycast(screen, hits_);
}

void Observer::Look(rg::Runtime& runtime, View& view) {
    // Cleared before the early return, so a caller outside a level finds no old targets; gold and
    // playerWorld keep their last values.
    view.enemies.clear();
    view.spots.clear();
    view.boxes.clear();
    view.powerUp = {};
    game::LevelManager* level = game::LevelManager::Instance();
    const rg::Camera* camera = rg::Camera::Main(runtime);
    view.inLevel = level && camera;
    if (!view.inLevel) return;
    view.paused = level->IsPaused();
    view.screenSize = runtime.ScreenSize();
    view.worldToScreen = camera->WorldToScreenMatrix();
    if (game::PlayerController* player = game::PlayerController::Instance())
        view.playerWorld = glm::vec2(player->GetTransform().Position());
    if (rg::SceneObject* gold = runtime.FindWithTag("Ammo_Text"))
        if (auto* text = gold->GetComponent<rg::Text>()) view.gold = LeadingNumber(text->GetText());

    // Rebuilt on each call, so links rewired during the level count from the next Look.
    const Path path(runtime);
    const uint64_t frame = runtime.GetClock().FrameCount();
    const float dt = runtime.GetClock().DeltaTime();
    std::vector<rg::SceneObject*> tagged;
    runtime.FindAllWithTag("Enemy", tagged);
    for (rg::SceneObject* o : tagged) {
        auto* enemy = o->GetComponent<game::EnemyController>();
        if (!enemy || enemy->Dead()) continue; // a falling enemy is no target
        Enemy e;
        e.id = o->Id();
        e.world = glm::vec2(o->GetTransform().Position());
        e.screen = view.ToScreen(e.world);
        Seen& s = seen_[e.id];
        // Speed is measured only against the frame just before, and smoothed: from rest, 0.1 units
        // in 0.02 s is 5 per second, giving 1.5 and then 0.7 * 1.5 + 1.5 = 2.55. A zero dt keeps
        // the old value; a gap in the frames resets it to zero.
        if (s.frame + 1 == frame && dt > 0)
            s.velocity = 0.7f * s.velocity + 0.3f * (e.world - s.world) / dt;
        else if (s.frame + 1 != frame)
            s.velocity = {0, 0};
        s.world = e.world;
        s.frame = frame;
        e.velocity = s.velocity;
        e.toPortal = path.ToPortal(e.world);
        // Enemies off the screen are tracked above too, so their velocity is known when they come
        // into view.
        if (view.OnScreen(e.screen, 4)) view.enemies.push_back(e);
    }
    std::vector<game::PlayerTP*> spots;
    runtime.FindObjectsOfType(spots);
    for (game::PlayerTP* p : spots) {
        Spot s;
        s.world = glm::vec2(p->GetTransform().Position());
        s.screen = view.ToScreen(s.world);
        s.occupied = p->HasPlayer();
        view.spots.push_back(s);
    }
    LookAtPowerUps(runtime, view);
}

// The boxes a player could shoot and the button as it is drawn. The empty button's look is
// the level's own (its manager's), as a player learns it at the start of a level.
void Observer::LookAtPowerUps(rg::Runtime& runtime, View& view) {
    std::vector<game::PopupController*> boxes;
    runtime.FindObjectsOfType(boxes);
    for (game::PopupController* b : boxes) {
        if (b->Opened()) continue;
        Box box;
        box.world = glm::vec2(b->GetTransform().Position()) + glm::vec2(0, 0.4f);
        box.screen = view.ToScreen(box.world);
        box.timeLeft = b->timeFill ? b->timeFill->FillAmount() : 1;
        if (view.OnScreen(box.screen, 4)) view.boxes.push_back(box);
    }
    rg::SceneObject* button = runtime.FindWithTag("PopButton");
    auto* rect = button ? button->GetComponent<rg::RectTransform>() : nullptr;
    auto* image = button ? button->GetComponent<rg::Image>() : nullptr;
    game::PopupManager* manager = game::PopupManager::Instance();
    // powerUp was reset in Look, so leaving here reports the button as not shown.
    if (!rect || !image || !manager) return;
    glm::vec2 corners[4];
    rect->GetScreenCorners(corners);
    view.powerUp.shown = true;
    view.powerUp.screen = (corners[0] + corners[2]) * 0.5f;
    rg::SceneObject* timer = button->FindChild("TimerText");
    auto* seconds = timer ? timer->GetComponent<rg::Text>() : nullptr;
    view.powerUp.inUse = seconds && !seconds->GetText().empty();
    view.powerUp.holding = image->GetSprite() != manager->noPopupButton;
}

} // namespace autoplay
