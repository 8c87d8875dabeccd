/*
 * Decides whether a string is a plain http or https address, passes it to the system's browser
 * when systemBrowser_ is set, and records it in opened_ unless the check or SDL refuses it.
 */
#include <cstring>

#include <SDL.h>

#include "runtime/platform/browser.hpp"
#include "runtime/runtime.hpp"

namespace rg {

bool Browser::IsWebAddress(const std::string& url) {
    auto starts = [&](const char* scheme) {
        return url.rfind(scheme, 0) == 0 && url.size() > std::strlen(scheme);
    };
    if (!starts("https://") && !starts("http://")) return false;
    // No spaces or control characters: the address goes to another program as it is.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool Browser::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        runtime_.Log().Error("Not a web address, not opened: '" + url + "'");
        return false;
    }
    if (systemBrowser_ && SDL_OpenURL(url.c_str()) != 0) {
        runtime_.Log().Error("The browser cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    runtime_.Log().Info((systemBrowser_ ? "Opened " : "Not opened in this run (no window): ") + url);
    opened_.push_back(url);
    return true;
}

} // namespace rg
