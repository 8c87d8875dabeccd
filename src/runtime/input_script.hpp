#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "runtime/input.hpp"

namespace rg {

// A scripted list of input events by frame, fed into Input before that frame begins.
// File format: {"events": [ {"frame": 10, "touch": "down"|"move"|"up", "id": 0, "x": 100, "y": 200},
//   {"frame": 12, "pointer": "down"|"up"|"move", "button": 0, "x": 5, "y": 5},
//   {"frame": 30, "key": "A", "down": true}, {"frame": 40, "text": "abc"}, {"frame": 50, "wheel": -1} ]}
// Frames count from 1 (the first frame run). Positions are pixels from the lower left.
class InputScript {
public:
    struct Event {
        uint64_t frame = 0;
        enum Kind {
            TouchDown,
            TouchMove,
            TouchUp,
            PointerDown,
            PointerUp,
            PointerMove,
            KeyDown,
            KeyUp,
            Text,
            Wheel
        } kind;
        int id = 0;
        glm::vec2 position{0};
        Key key = Key::None;
        std::string text;
        float wheel = 0;
    };

    // False with a message naming the event (by its index) and the field when the script is
    // malformed: every field is checked for its type and range, and fields that the event's
    // kind does not take are refused. Nothing is added then.
    bool Parse(const nlohmann::json& doc, std::string& error);
    void Add(const Event& e) {
        events_.push_back(e);
        sorted_ = false;
    }
    // Feeds the events of `frame` (call before running that frame).
    void Feed(Input& input, uint64_t frame);
    size_t Size() const { return events_.size(); }

private:
    std::vector<Event> events_;
    size_t next_ = 0;
    bool sorted_ = true;
};

} // namespace rg
