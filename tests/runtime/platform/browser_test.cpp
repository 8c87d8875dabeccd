/*
 * Checks which addresses rg::Browser agrees to open, both through the result of Open and through
 * the list it keeps.
 */
#include <gtest/gtest.h>

#include "runtime/platform/browser.hpp"
#include "runtime_fixture.hpp"

// Only web addresses reach the browser: no other scheme, no spaces or control characters.
TEST_F(RuntimeTest, OnlyWebAddressesAreOpened) {
    rg::Browser& browser = runtime->Service<rg::Browser>();
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://www.example.com/riftguard", true},
        {"http://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://a b", false},
        {"https://a\nb", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(browser.Open(c.url), c.opened) << c.url;
    // Only the two cases marked as opened may be listed; a refused address must leave no entry
    // behind.
    EXPECT_EQ(browser.Opened().size(), 2u);
}
