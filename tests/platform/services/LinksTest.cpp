/*
 * Checks which links count as web links, that opening a link records and logs it while launching
 * is off by default, and that quitting is a flag which stays set until cleared.
 */
#include <gtest/gtest.h>

#include "platform/engine/DevLog.h"
#include "platform/services/AppControl.h"
#include "platform/services/Links.h"

namespace aq {
namespace {

TEST(Links, OnlyPlainWebLinksMayReachABrowser) {
    const std::pair<const char*, bool> table[] = {
        {"https://example.org/app?id=1&x=2", true},
        {"http://example.org", true},
        {"HTTPS://Example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"--help", false},
        {"https://a b", false},
        {"https://x\n; rm -rf /", false},
        {"http:/x", false},
        {"", false},
    };
    // The scheme matches in either letter case but needs both slashes, so "http:/x" fails. A space
    // or newline anywhere rejects the whole link.
    for (const auto& [url, web] : table)
        EXPECT_EQ(Links::IsWebLink(url), web) << url;
}

TEST(Links, RecordsAndLogsEveryLinkWithoutLaunchingByDefault) {
    DevLog log;
    Links links(log);
    links.OpenURL("https://example.org/rate");
    links.OpenURL("");
    // The empty link leaves a log message but no entry in the list.
    ASSERT_EQ(links.opened(), std::vector<std::string>{"https://example.org/rate"});
    EXPECT_TRUE(log.Contains("Links: open https://example.org/rate"));
    EXPECT_TRUE(log.Contains("no link is set"));
    EXPECT_FALSE(links.launchEnabled);
}

TEST(AppControl, QuitIsARequestTheLoopReads) {
    AppControl app;
    EXPECT_FALSE(app.quitRequested());
    app.Quit();
    EXPECT_TRUE(app.quitRequested());
    app.ClearQuit();
    EXPECT_FALSE(app.quitRequested());
}

}  // namespace
}  // namespace aq
