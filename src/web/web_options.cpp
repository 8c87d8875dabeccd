/*
 * Reads the arguments in one pass from left to right and stops at the first bad one, with the
 * reason in `error`; `out` then keeps what was already read.
 */
#include "web/web_options.hpp"

namespace rg::web {
namespace {

// Digits only, so signs and spaces fail. The limit of 12 digits keeps std::stoull from overflowing
// and throwing.
bool ParseCount(const std::string& text, uint64_t& out) {
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stoull(text);
    return true;
}

} // namespace

bool ParseWebOptions(const std::vector<std::string>& args, WebOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` onto the value, so the loop does not read it as an option next. Returns false
        // when the option is the last argument.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--scene") {
            if (!value(out.scene) || out.scene.empty()) return error = "--scene needs a scene name", false;
        } else if (a == "--slot") {
            if (!value(out.slot) || (out.slot != "Slot1" && out.slot != "Slot2" && out.slot != "Slot3"))
                return error = "--slot takes Slot1, Slot2 or Slot3", false;
        } else if (a == "--fixed-step") {
            out.fixedStep = true;
        } else if (a == "--stop-at") {
            if (!value(v) || !ParseCount(v, out.stopAt))
                return error = "--stop-at takes a frame number", false;
        } else {
            return error = "unknown option " + a, false;
        }
    }
    return true;
}

} // namespace rg::web
