/*
 * Turns the live UI tree into flat lists of readable texts and pressable controls, and answers
 * lookups on them. Read empties both lists, brings the layout up to date and walks the nodes of
 * each active root screen canvas, keeping what lies on the screen and is opaque enough. A control
 * must also be the thing a raycast at its middle hits. The lookups return pointers into those
 * lists, so they hold only until the next Read on the same Screen.
 */
#include "autoplay/screen.hpp"

#include <cctype>

#include "runtime/runtime.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/input_field.hpp"
#include "runtime/ui/text.hpp"
#include "runtime/ui/toggle.hpp"
#include "runtime/ui/ui_events.hpp"

namespace autoplay {

namespace {

constexpr float kFaint = 0.2f; // alpha below which a player does not read a text or a button

// Empty texts are skipped, so that no double or leading space gets into a label that is later
// compared exactly.
void Append(std::string& to, const std::string& text) {
    if (text.empty()) return;
    if (!to.empty()) to += ' ';
    to += text;
}

// The plain texts of the nodes [first, end), in drawing order.
std::string TextsOf(const std::vector<rg::UiNode>& nodes, int first, int end) {
    std::string all;
    for (int i = first; i < end; ++i) {
        const rg::Text* text = nodes[size_t(i)].object->GetComponent<rg::Text>();
        if (text && text->IsActiveAndEnabled() && nodes[size_t(i)].alpha * text->GetColor().a > kFaint)
            Append(all, PlainText(text->GetText()));
    }
    return all;
}

glm::vec2 Middle(const rg::UiNode& node) {
    return (node.corners[0] + node.corners[2]) * 0.5f;
}

// A node's subtree is the range from its own index up to its `end`. A hit on a button's own text
// or icon therefore still counts as a hit on the button.
bool Covers(const std::vector<rg::UiNode>& nodes, int node, const rg::SceneObject* hit) {
    for (int i = node; i < nodes[size_t(node)].end; ++i)
        if (nodes[size_t(i)].object == hit) return true;
    return false;
}

} // namespace

// A tag runs from '<' to the next '>', so "12<sprite=0>" gives "12"; an unclosed '<' drops the
// rest of the text, while a '>' outside a tag is kept. Newlines become spaces, so a label on two
// lines reads as one.
std::string PlainText(std::string_view rich) {
    std::string out;
    bool inTag = false;
    for (char c : rich) {
        if (c == '<')
            inTag = true;
        else if (c == '>' && inTag)
            inTag = false;
        else if (!inTag)
            out += c == '\n' ? ' ' : c;
    }
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// Commas are skipped and the first other non-digit ends the number: "1,234<sprite=0>" goes 1, 12,
// 123, 1234 and stops at '<'.
int LeadingNumber(std::string_view text) {
    int n = 0;
    for (char c : text) {
        if (c == ',') continue;
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        n = n * 10 + (c - '0');
    }
    return n;
}

const Control* Screen::Find(std::string_view label, std::string_view context) const {
    for (const Control& c : controls)
        if (c.label == label && (context.empty() || c.context.find(context) != std::string::npos)) return &c;
    return nullptr;
}

const Control* Screen::FindStarting(std::string_view prefix) const {
    for (const Control& c : controls)
        if (c.label.starts_with(prefix)) return &c;
    return nullptr;
}

const Control* Screen::FindNamed(std::string_view name) const {
    for (const Control& c : controls)
        if (c.name == name) return &c;
    return nullptr;
}

bool Screen::Shows(std::string_view text) const {
    for (const ScreenText& t : texts)
        if (t.text == text) return true;
    return false;
}

const ScreenText* Screen::TextStarting(std::string_view prefix) const {
    for (const ScreenText& t : texts)
        if (t.text.starts_with(prefix)) return &t;
    return nullptr;
}

const ScreenText* Screen::TextNamed(std::string_view name) const {
    for (const ScreenText& t : texts)
        if (t.name == name) return &t;
    return nullptr;
}

void ScreenReader::Read(rg::Runtime& runtime, Screen& screen) {
    screen.controls.clear();
    screen.texts.clear();
    rg::UiEvents& events = runtime.Service<rg::UiEvents>();
    // Done before the nodes are read, as their corners, the middles and the raycasts all depend on
    // the layout.
    events.UpdateLayout();
    std::vector<rg::Canvas*> canvases;
    runtime.FindObjectsOfType(canvases);
    const glm::vec2 size(runtime.ScreenSize());
    for (rg::Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRoot() || !canvas->IsScreen()) continue;
        const std::vector<rg::UiNode>& nodes = canvas->Nodes();
        for (size_t i = 0; i < nodes.size(); ++i) {
            const rg::UiNode& node = nodes[i];
            const glm::vec2 at = Middle(node);
            if (at.x < 0 || at.y < 0 || at.x > size.x || at.y > size.y) continue;
            if (const rg::Text* text = node.object->GetComponent<rg::Text>())
                if (text->IsActiveAndEnabled() && node.alpha * text->GetColor().a > kFaint)
                    screen.texts.push_back(
                        {PlainText(text->GetText()), text->GetText(), node.object->Name(), at});
            // Button comes first, then toggle, then text field. The field is looked up in any
            // case, because it also sets `textField` below.
            const rg::Selectable* control = node.object->GetComponent<rg::Button>();
            if (!control) control = node.object->GetComponent<rg::Toggle>();
            const auto* field = node.object->GetComponent<rg::InputField>();
            if (!control) control = field;
            if (!control || !control->IsInteractable() || !node.interactable || node.alpha < kFaint) continue;
            // Pressable only where nothing else lies on top of it.
            if (!events.Raycast(at, hits_) || !Covers(nodes, int(i), hits_.front().object)) continue;
            Control c;
            c.label = TextsOf(nodes, int(i), node.end);
            // The parent's range includes the control itself, so the context holds the label too;
            // the shop code relies on this to cut the item's name out. A node without a parent
            // keeps an empty context.
            if (node.parent >= 0) c.context = TextsOf(nodes, node.parent, nodes[size_t(node.parent)].end);
            c.name = node.object->Name();
            c.at = at;
            c.textField = field != nullptr;
            c.object = node.object;
            screen.controls.push_back(std::move(c));
        }
    }
}

} // namespace autoplay
