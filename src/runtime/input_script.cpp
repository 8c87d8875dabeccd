#include "runtime/input_script.hpp"

#include <algorithm>

namespace rg {

bool InputScript::Parse(const nlohmann::json& doc, std::string& error) {
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
        error = "input script: expected {\"events\": [...]}";
        return false;
    }
    size_t index = 0;
    for (const auto& e : doc["events"]) {
        std::string where = "input script: event " + std::to_string(index++);
        if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_unsigned()) {
            error = where + ": needs a \"frame\" number (1 or more)";
            return false;
        }
        Event ev;
        ev.frame = e["frame"].get<uint64_t>();
        ev.id = e.value("id", 0);
        auto num = [&](const char* k) {
            return e.contains(k) && e[k].is_number() ? e[k].get<float>() : 0.0f;
        };
        ev.position = {num("x"), num("y")};
        if (e.contains("touch") && e["touch"].is_string()) {
            std::string p = e["touch"];
            if (p == "down")
                ev.kind = Event::TouchDown;
            else if (p == "move")
                ev.kind = Event::TouchMove;
            else if (p == "up")
                ev.kind = Event::TouchUp;
            else
                return error = where + ": touch is \"down\", \"move\" or \"up\"", false;
        } else if (e.contains("pointer") && e["pointer"].is_string()) {
            std::string p = e["pointer"];
            ev.id = e.value("button", 0);
            if (p == "down")
                ev.kind = Event::PointerDown;
            else if (p == "up")
                ev.kind = Event::PointerUp;
            else if (p == "move")
                ev.kind = Event::PointerMove;
            else
                return error = where + ": pointer is \"down\", \"up\" or \"move\"", false;
        } else if (e.contains("key") && e["key"].is_string()) {
            ev.key = KeyFromName(e["key"]);
            if (ev.key == Key::None) return error = where + ": unknown key " + e["key"].dump(), false;
            ev.kind = e.value("down", true) ? Event::KeyDown : Event::KeyUp;
        } else if (e.contains("text") && e["text"].is_string()) {
            ev.kind = Event::Text;
            ev.text = e["text"];
        } else if (e.contains("wheel") && e["wheel"].is_number()) {
            ev.kind = Event::Wheel;
            ev.wheel = e["wheel"].get<float>();
        } else {
            return error = where + ": expected one of touch, pointer, key, text, wheel", false;
        }
        Add(ev);
    }
    return true;
}

void InputScript::Feed(Input& input, uint64_t frame) {
    if (!sorted_) {
        std::stable_sort(events_.begin(), events_.end(),
                         [](const Event& a, const Event& b) { return a.frame < b.frame; });
        sorted_ = true;
        next_ = 0;
        while (next_ < events_.size() && events_[next_].frame < frame)
            ++next_;
    }
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const Event& e = events_[next_];
        if (e.frame < frame) continue;
        switch (e.kind) {
        case Event::TouchDown:
            input.FingerDown(e.id, e.position);
            break;
        case Event::TouchMove:
            input.FingerMove(e.id, e.position);
            break;
        case Event::TouchUp:
            input.FingerUp(e.id, e.position);
            break;
        case Event::PointerDown:
            input.PointerMove(e.position);
            input.PointerButton(e.id, true);
            break;
        case Event::PointerUp:
            if (e.position != glm::vec2(0)) input.PointerMove(e.position);
            input.PointerButton(e.id, false);
            break;
        case Event::PointerMove:
            input.PointerMove(e.position);
            break;
        case Event::KeyDown:
            input.KeyEvent(e.key, true);
            break;
        case Event::KeyUp:
            input.KeyEvent(e.key, false);
            break;
        case Event::Text:
            input.TextEvent(e.text);
            break;
        case Event::Wheel:
            input.WheelEvent(e.wheel);
            break;
        }
    }
}

} // namespace rg
