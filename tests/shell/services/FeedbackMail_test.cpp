#include "shell/services/FeedbackMail.h"

#include <gtest/gtest.h>

#include "platform/services/links/PercentEncoding.h"

using namespace pintalo;

namespace {

// Splits "mailto:ADDR?subject=S&body=B" into its decoded parts.
struct MailParts {
    std::string address, subject, body;
};

std::optional<MailParts> parse(const std::string& link) {
    const std::string scheme = "mailto:", subjectKey = "?subject=", bodyKey = "&body=";
    if (link.rfind(scheme, 0) != 0)
        return std::nullopt;
    size_t s = link.find(subjectKey), b = link.find(bodyKey);
    if (s == std::string::npos || b == std::string::npos || b < s)
        return std::nullopt;
    auto subject = percentDecode(link.substr(s + subjectKey.size(), b - s - subjectKey.size()));
    auto body = percentDecode(link.substr(b + bodyKey.size()));
    if (!subject || !body)
        return std::nullopt;
    return MailParts{link.substr(scheme.size(), s - scheme.size()), *subject, *body};
}

TEST(FeedbackMail, LinkDecodesToTheExactSubjectAndBody) {
    std::string link = FeedbackMail::link("feedback@pintalo.example", "2.4.1");
    // Only one "?" and one "&" remain raw: everything inside subject and body is encoded.
    EXPECT_EQ(std::count(link.begin(), link.end(), '?'), 1);
    EXPECT_EQ(std::count(link.begin(), link.end(), '&'), 1);
    EXPECT_EQ(link.find_first_of(" \n\b"), std::string::npos);

    auto parts = parse(link);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->address, "feedback@pintalo.example");
    EXPECT_EQ(parts->subject, "Feedback for Pintalo App Google Play");
    EXPECT_EQ(parts->body, std::string("Hello,\n\nHere's my feedback for this app: \n\n\n\n") + '\x08' +
                               "----- DO NOT EDIT BELOW -----\nPintalo App : 2.4.1\n");
    // The app's version is the last line of the body.
    std::string withoutFinalBreak = parts->body.substr(0, parts->body.size() - 1);
    EXPECT_EQ(withoutFinalBreak.substr(withoutFinalBreak.rfind('\n') + 1), "Pintalo App : 2.4.1");
}

TEST(FeedbackMail, AVersionWithLinkCharactersCannotBreakTheLink) {
    auto parts = parse(FeedbackMail::link("a@b.example", "1.0&body=x?y %41"));
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->subject, "Feedback for Pintalo App Google Play");
    EXPECT_NE(parts->body.find("Pintalo App : 1.0&body=x?y %41\n"), std::string::npos);
}

TEST(PercentEncoding, RoundTripsEveryByteAndRejectsBrokenEscapes) {
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    std::string encoded = percentEncode(all);
    EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%"),
              std::string::npos);
    EXPECT_EQ(percentDecode(encoded), all);
    EXPECT_EQ(percentEncode("a b\n\b&?é"), "a%20b%0A%08%26%3F%C3%A9");
    for (const char* broken : {"%", "%4", "%G0", "abc%2"})
        EXPECT_FALSE(percentDecode(broken)) << broken;
}

}  // namespace
