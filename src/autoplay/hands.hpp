#pragma once
#include <deque>
#include <string>

#include <glm/glm.hpp>

namespace rg {
class Input;
}

namespace autoplay {

// The bot's hand on the menus: taps, drags and typing, fed to the platform's input one
// event a frame as a person's touches arrive (a tap is down one frame, up the next).
class Hands {
public:
    static constexpr int kFinger = 1; // the same real finger the level bot plays with

    void Tap(glm::vec2 at);
    // A drag from `from` to `to` over `steps` frames, then lifted.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 8);
    void Type(const std::string& text);
    // Frames to let pass before the next event (the screen answering a tap).
    void Wait(int frames);

    bool Busy() const { return !events_.empty(); }
    // This frame's event, if any; call once before each frame.
    void Feed(rg::Input& input);

private:
    struct Event {
        enum class Kind { Down, Move, Up, Text, Pause } kind;
        glm::vec2 at{0, 0};
        std::string text;
    };
    std::deque<Event> events_;
};

} // namespace autoplay
