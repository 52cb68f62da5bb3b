/*
 * Checks that the recording opener keeps and announces links of the allowed forms, and refuses the
 * others with one log line apiece.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/services/links/UrlOpener.h"

using namespace pintalo;

TEST(UrlOpenerTest, RecordsAllowedLinksAndRefusesOthers) {
    RecordingUrlOpener opener;
    std::vector<std::string> heard;
    opener.setListener([&](const std::string& url) { heard.push_back(url); });
    const std::string mail = "mailto:feedback@example.org?subject=Pintalo%201.0.0&body=Android%20armv7l";
    EXPECT_TRUE(opener.open(mail));
    // The scheme is accepted in capitals, and the link is recorded exactly as it was given.
    EXPECT_TRUE(opener.open("HTTPS://example.org/app"));
    log::CaptureForTest capture;
    // These fail by their scheme, by an empty address, by having no scheme or by a line break.
    for (const std::string bad : {"file:///etc/passwd", "javascript:alert(1)", "mailto:", "no-scheme",
                                  "mailto:a@b\nX-Header: y", "intent://x"}) {
        EXPECT_FALSE(opener.open(bad)) << bad;
    }
    EXPECT_EQ(capture.count("refusing"), 6);
    EXPECT_EQ(capture.lines().size(), 6u);
    // The line break is shown as a question mark, so the refused link stays on one log line.
    EXPECT_TRUE(capture.contains("mailto:a@b?X-Header: y"));
    EXPECT_EQ(opener.urls(), (std::vector<std::string>{mail, "HTTPS://example.org/app"}));
    EXPECT_EQ(heard, opener.urls());
}
