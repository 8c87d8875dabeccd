/*
 * Turns taps, drags, typing and pauses into a queue of single input events, which Feed hands to
 * the input from the front, one per call.
 */
#include "autoplay/hands.hpp"

#include "runtime/input.hpp"

namespace autoplay {

void Hands::Tap(glm::vec2 at) {
    events_.push_back({Event::Kind::Down, at, {}});
    events_.push_back({Event::Kind::Up, at, {}});
}

// The moves are spread evenly and the last lands on `to`: 8 steps give 1/8, 2/8 and so on up to
// 8/8 of the way. With 0 steps the loop, and so the division, is skipped.
void Hands::Drag(glm::vec2 from, glm::vec2 to, int steps) {
    events_.push_back({Event::Kind::Down, from, {}});
    for (int i = 1; i <= steps; ++i)
        events_.push_back({Event::Kind::Move, from + (to - from) * (float(i) / float(steps)), {}});
    events_.push_back({Event::Kind::Up, to, {}});
}

void Hands::Type(const std::string& text) {
    events_.push_back({Event::Kind::Text, {}, text});
}

void Hands::Wait(int frames) {
    for (int i = 0; i < frames; ++i)
        events_.push_back({Event::Kind::Pause, {}, {}});
}

void Hands::Feed(rg::Input& input) {
    if (events_.empty()) return;
    // Copied, as pop_front destroys the queued event.
    const Event e = events_.front();
    events_.pop_front();
    switch (e.kind) {
    case Event::Kind::Down:
        input.FingerDown(kFinger, e.at);
        break;
    case Event::Kind::Move:
        input.FingerMove(kFinger, e.at);
        break;
    case Event::Kind::Up:
        input.FingerUp(kFinger, e.at);
        break;
    case Event::Kind::Text:
        input.TextEvent(e.text);
        break;
    case Event::Kind::Pause:
        break;
    }
}

} // namespace autoplay
