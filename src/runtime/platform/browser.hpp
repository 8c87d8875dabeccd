#pragma once
#include <string>
#include <vector>

#include "runtime/subsystem.hpp"

namespace rg {

class Runtime;

// Opens web addresses in the system's browser (through SDL, in runtime/internal). Only
// http and https addresses are opened; anything else is refused and logged, so content can
// never start another program through a link. Until the window turns the system browser on
// (headless runs, tests) an address is only logged and remembered.
class Browser final : public Subsystem {
public:
    explicit Browser(Runtime& runtime) : runtime_(runtime) {}

    // True when the address was handed on (or, without the system browser, accepted).
    bool Open(const std::string& url);
    void SetSystemBrowser(bool on) { systemBrowser_ = on; }
    bool SystemBrowser() const { return systemBrowser_; }
    // Every address accepted in this run, in order.
    const std::vector<std::string>& Opened() const { return opened_; }

    static bool IsWebAddress(const std::string& url);

private:
    Runtime& runtime_;
    bool systemBrowser_ = false;
    std::vector<std::string> opened_;
};

} // namespace rg
