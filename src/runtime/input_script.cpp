/*
 * Turns a JSON list of events into Event records and plays them into an Input frame by frame.
 * Parse validates the whole document through EventReader before it adds anything, and Feed sorts
 * lazily, then walks a cursor forward through the events. Adding an event marks the list unsorted,
 * so the next Feed sorts again and finds its place anew. Feed expects frame numbers that do not go
 * back, because the cursor only moves forward between sorts.
 */
#include "runtime/input_script.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace rg {

namespace {
using json = nlohmann::json;

// The fields an event may have besides its kind and "frame".
struct EventKind {
    const char* name;
    std::vector<const char*> fields;
};
// Parse branches on these names and treats the last branch as the wheel, so a new kind needs its
// own branch there as well as a row here.
const EventKind kKinds[] = {
    {"touch", {"id", "x", "y"}},
    {"pointer", {"button", "x", "y"}},
    {"key", {"down"}},
    {"text", {}},
    {"wheel", {}},
};

// Reads the fields of one event; each check says what is wrong with which field.
class EventReader {
public:
    EventReader(const json& e, std::string& error, std::string where)
        : e_(e), error_(error), where_(std::move(where)) {}

    // Returns false so that a caller can report and leave in a single return statement.
    bool Fail(const std::string& field, const std::string& what) {
        error_ = where_ + ": \"" + field + "\" " + what;
        return false;
    }
    // A missing field succeeds and leaves `out` alone, so the caller's initial value is the
    // default. `hi` must not be negative, because it is also compared as unsigned.
    bool Integer(const char* field, int64_t lo, int64_t hi, int64_t& out) {
        auto it = e_.find(field);
        if (it == e_.end()) return true;
        // Non-negative integers are held unsigned: compare them as such, so that none wraps.
        const bool fits =
            it->is_number_unsigned() ? it->get<uint64_t>() <= uint64_t(hi) : it->is_number_integer();
        const int64_t v = !fits                      ? 0
                          : it->is_number_unsigned() ? int64_t(it->get<uint64_t>())
                                                     : it->get<int64_t>();
        // `fits` has to be tested as well, because the placeholder 0 may itself lie within the
        // range.
        if (!fits || v < lo || v > hi)
            return Fail(field, "is a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = v;
        return true;
    }
    bool Number(const char* field, float& out) {
        auto it = e_.find(field);
        if (it == e_.end()) return true;
        if (!it->is_number()) return Fail(field, "is a number");
        const double d = it->get<double>();
        // The check is made on the double, before narrowing: 1e39 is a valid double but has no
        // float value.
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
            return Fail(field, "is out of range");
        out = float(d);
        return true;
    }
    bool Bool(const char* field, bool& out) {
        auto it = e_.find(field);
        if (it == e_.end()) return true;
        if (!it->is_boolean()) return Fail(field, "is true or false");
        out = it->get<bool>();
        return true;
    }
    // The one kind the event names, and no field that kind does not take.
    const EventKind* Kind() {
        const EventKind* found = nullptr;
        // The search goes on after a match so that an event naming two kinds, such as both "key"
        // and "text", is refused instead of taking the first.
        for (const EventKind& k : kKinds)
            if (e_.contains(k.name)) {
                if (found)
                    return error_ = where_ + ": an event is only one of touch, pointer, key, text, wheel",
                           nullptr;
                found = &k;
            }
        if (!found) return error_ = where_ + ": expected one of touch, pointer, key, text, wheel", nullptr;
        // Refusing unknown fields makes a misspelling an error; otherwise "buton" would quietly
        // leave the button at its default of 0.
        for (auto it = e_.begin(); it != e_.end(); ++it) {
            const std::string& key = it.key();
            bool known = key == "frame" || key == found->name;
            for (const char* f : found->fields)
                known = known || key == f;
            if (!known)
                return Fail(key, std::string("is not a field of a ") + found->name + " event"), nullptr;
        }
        return found;
    }

private:
    const json& e_;
    std::string& error_;
    std::string where_;
};

bool Choose(const json& v, std::initializer_list<std::pair<const char*, InputScript::Event::Kind>> names,
            InputScript::Event::Kind& out) {
    if (!v.is_string()) return false;
    for (const auto& [name, kind] : names)
        if (v.get_ref<const std::string&>() == name) return out = kind, true;
    return false;
}
} // namespace

bool InputScript::Parse(const nlohmann::json& doc, std::string& error) {
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
        error = "input script: expected {\"events\": [...]}";
        return false;
    }
    // Events are collected here first, so an error in a later one leaves the script as it was
    // before the call.
    std::vector<Event> parsed;
    size_t index = 0;
    for (const auto& e : doc["events"]) {
        const std::string where = "input script: event " + std::to_string(index++);
        if (!e.is_object()) return error = where + ": expected an object", false;
        EventReader read(e, error, where);
        int64_t frame = 0;
        // Whatever is wrong with the frame, this message replaces the one that Integer wrote.
        if (!e.contains("frame") || !read.Integer("frame", 1, INT64_MAX, frame))
            return error = where + ": needs a \"frame\" number (1 or more; frames count from 1)", false;
        const EventKind* kind = read.Kind();
        if (!kind) return false;
        Event ev;
        ev.frame = uint64_t(frame);
        // Kind has made sure that this key exists, which the const operator[] requires.
        const json& value = e[kind->name];
        const std::string name = kind->name;
        // Holds the touch id or the mouse button, depending on the kind. Both ranges end within 32
        // bits, so the later cast to int loses nothing.
        int64_t id = 0;
        if (name == "touch") {
            if (!Choose(value,
                        {{"down", Event::TouchDown}, {"move", Event::TouchMove}, {"up", Event::TouchUp}},
                        ev.kind))
                return read.Fail("touch", "is \"down\", \"move\" or \"up\"");
            if (!read.Integer("id", 0, INT32_MAX, id)) return false;
        } else if (name == "pointer") {
            if (!Choose(
                    value,
                    {{"down", Event::PointerDown}, {"up", Event::PointerUp}, {"move", Event::PointerMove}},
                    ev.kind))
                return read.Fail("pointer", "is \"down\", \"up\" or \"move\"");
            if (!read.Integer("button", 0, 2, id)) return false;
        } else if (name == "key") {
            if (!value.is_string()) return read.Fail("key", "is the name of a key");
            ev.key = KeyFromName(value.get<std::string>());
            if (ev.key == Key::None) return error = where + ": unknown key " + value.dump(), false;
            bool down = true;
            if (!read.Bool("down", down)) return false;
            ev.kind = down ? Event::KeyDown : Event::KeyUp;
        } else if (name == "text") {
            if (!value.is_string()) return read.Fail("text", "is a string");
            ev.kind = Event::Text;
            ev.text = value.get<std::string>();
        } else {
            ev.kind = Event::Wheel;
            if (!read.Number("wheel", ev.wheel)) return false;
        }
        ev.id = int(id);
        // A coordinate left out stays 0. Kinds without a position have already had "x" and "y"
        // refused by Kind.
        if (!read.Number("x", ev.position.x) || !read.Number("y", ev.position.y)) return false;
        parsed.push_back(std::move(ev));
    }
    for (const Event& ev : parsed)
        Add(ev);
    return true;
}

void InputScript::Feed(Input& input, uint64_t frame) {
    if (!sorted_) {
        // The sort must be stable: a down and an up in the same frame have to reach Input in the
        // order they were added.
        std::stable_sort(events_.begin(), events_.end(),
                         [](const Event& a, const Event& b) { return a.frame < b.frame; });
        sorted_ = true;
        next_ = 0;
        // After a sort the old cursor means nothing, so it is set to the first event of this frame
        // or later. Adding an event and then feeding the same frame again therefore repeats that
        // frame's events.
        while (next_ < events_.size() && events_[next_].frame < frame)
            ++next_;
    }
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const Event& e = events_[next_];
        // When the caller skips frames, the events in between are dropped, not delivered late:
        // going from frame 5 to 8 passes over those of 6 and 7.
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
            // The move comes first because PointerButton starts finger 0 at the current pointer
            // position.
            input.PointerMove(e.position);
            input.PointerButton(e.id, true);
            break;
        case Event::PointerUp:
            // A position of (0, 0) counts as not given, so the button is released wherever the
            // pointer already is.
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
