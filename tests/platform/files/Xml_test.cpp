/*
 * Parses small XML texts and compares the tree that comes back with what was written, then checks
 * escaping and number reading, which sit beside the parser. The tests go through
 * XmlDocument::parse, look at ok() before trusting the tree, and walk down from root() by child(),
 * children(), attribute() and text(). A lookup that finds nothing yields an empty element, so such
 * chains need no check at each step.
 */
#include <gtest/gtest.h>

#include "platform/files/Xml.h"

using namespace pintalo;

TEST(XmlTest, WhitespaceBetweenElementsIsDroppedOnRequest) {
    const std::string text = "<dots>\n  <completed>1,2</completed>\n  <icons> </icons>\n</dots>";
    const auto ignore = XmlDocument::parse(text, XmlDocument::Whitespace::Ignore);
    const auto keep = XmlDocument::parse(text, XmlDocument::Whitespace::Keep);
    ASSERT_TRUE(ignore.ok()) << ignore.error();
    ASSERT_TRUE(keep.ok()) << keep.error();
    EXPECT_EQ(ignore.root().text(), "");
    EXPECT_EQ(ignore.root().child("icons").text(), "");
    // An element's own pieces of text are joined: "\n  " before completed, "\n  " before icons and
    // "\n" before the closing tag. The blank inside icons belongs to that child and is not part of
    // it.
    EXPECT_EQ(keep.root().text(), "\n  \n  \n");
    EXPECT_EQ(keep.root().child("icons").text(), " ");
    for (const auto* doc : {&ignore, &keep}) {
        EXPECT_EQ(doc->root().name(), "dots");
        ASSERT_EQ(doc->root().children().size(), 2u);
        EXPECT_EQ(doc->root().child("completed").text(), "1,2");
    }
}

TEST(XmlTest, ElementsAttributesAndTextAsWritten) {
    // A byte order mark, a declaration and a comment stand before the root, and none of them may
    // stop the parser or be taken for the root.
    const auto doc = XmlDocument::parse(
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- head --><models>"
        "<model no=\"1\" name=\"Fish\"/><swatch/><!-- between -->"
        "<model no=\"2\" name=\"&quot;Owl&quot;\">12,<!-- split -->0x00ff00<![CDATA[,<3]]><sub>no</sub></model>"
        "</models>");
    ASSERT_TRUE(doc.ok()) << doc.error();
    const auto all = doc.root().children();
    ASSERT_EQ(all.size(), 3u);  // comments are not children
    EXPECT_EQ(all[1].name(), "swatch");
    const auto models = doc.root().children("model");
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0].attribute("name", ""), "Fish");
    EXPECT_EQ(models[1].attribute("name"), "\"Owl\"");
    EXPECT_EQ(models[1].attribute("bgColor"), std::nullopt);
    EXPECT_EQ(models[1].attribute("bgColor", "16777215"), "16777215");
    // The comment splits the text without ending it, and CDATA gives its "<" literally: "12," +
    // "0x00ff00" + ",<3". The "no" inside sub is a descendant's text and stays out.
    EXPECT_EQ(models[1].text(), "12,0x00ff00,<3");
    EXPECT_EQ(doc.root().child("model").attribute("no", ""), "1");  // the first of its name
    EXPECT_FALSE(doc.root().child("missing"));
    EXPECT_EQ(doc.root().child("missing").child("deeper").text(), "");
}

TEST(XmlTest, MalformedTextGivesAMessageAndAnEmptyRoot) {
    for (const std::string bad : {"", "vesk", "<a>", "<a></b>", "<a x=1/>", "<a/><b/>", "\xFF\xFE<"}) {
        const auto doc = XmlDocument::parse(bad);
        EXPECT_FALSE(doc.ok()) << bad;
        EXPECT_NE(doc.error().find("offset"), std::string::npos) << bad << ": " << doc.error();
        EXPECT_FALSE(doc.root());
        EXPECT_TRUE(doc.root().children().empty());
        EXPECT_EQ(doc.root().attribute("x"), std::nullopt);
    }
}

namespace pintalo {
namespace {

TEST(XmlTest, EscapedTextReadsBackAsWrittenInTextAndAttributes) {
    // "&lt;&amp;" already looks escaped, so its ampersands must be escaped again or it would read
    // back as "<&".
    for (const std::string text : {std::string("plain"), std::string("a&b <c> \"d\" 'e'"), std::string("&lt;&amp;"),
                                   std::string("]]>"), std::string()}) {
        SCOPED_TRACE(text);
        const std::string written = "<r name=\"" + xmlEscaped(text) + "\">" + xmlEscaped(text) + "</r>";
        XmlDocument doc = XmlDocument::parse(written);
        ASSERT_TRUE(doc.ok()) << doc.error();
        EXPECT_EQ(doc.root().text(), text);
        // The default "?" tells an attribute that is present but empty from one that is absent.
        EXPECT_EQ(doc.root().attribute("name", "?"), text);
    }
}

}  // namespace
}  // namespace pintalo

TEST(XmlTest, AFiniteNumberIsTheWholeTextOrNothing) {
    const struct {
        std::optional<std::string> text;
        std::optional<double> number;
    } cases[] = {
        {"12.5", 12.5},  {" -3 ", -3},          {"1e3", 1000},         {std::nullopt, std::nullopt},
        {"", std::nullopt}, {"12px", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
        {"1e999", std::nullopt}, {"x", std::nullopt},
    };
    // Optionals are compared, so a refused text must give no value; a 0 in its place would fail.
    // "1e999" is refused because it overflows a double.
    for (const auto& c : cases) EXPECT_EQ(finiteNumber(c.text), c.number) << c.text.value_or("(missing)");
}
