// The real shell in another language: the menu's tiles, every activity's title and the
// grown-ups' gate are in that language, the gate's numerals stay Western digits and its right
// numeral still opens the answers; a language without a catalogue shows English.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/TestSupport.h"
#include "app/driver/Driver.h"
#include "app/driver/ShellApp.h"
#include "frame/StageEvents.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/i18n/NumberWords.h"
#include "platform/i18n/Translations.h"
#include "platform/log/Log.h"
#include "platform/script/OutputLines.h"
#include "platform/services/rating/AppRatingPrompt.h"

namespace pintalo {
namespace {

// Each tile's activity and the English title its packages show.
const std::pair<const char*, const char*> kActivities[] = {
    {"Placement3d", "Block Builder"}, {"StringArt", "String Art"},     {"KolamArt", "Kolam Art"},
    {"DotsArt", "Dots Art"},          {"CopyTheMosaic", "Copy the Mosaic"}, {"ConnectTheDots", "Connect the Dots"},
    {"CircuitBoardArt", "Circuit Board Art"}, {"PolygonArt", "Polygon Art"}, {"DoodleArt", "Doodle Art"},
    {"StickArt", "Stick Art"}};

// Walks the tree depth first and appends to out without clearing it. The casts are separate tests,
// not alternatives, so an object's own text and its children's are both taken. Visibility is not
// looked at: hidden text is collected too.
void collectTexts(DisplayObject& object, std::vector<std::string>& out) {
    if (auto* field = dynamic_cast<TextField*>(&object)) out.push_back(field->text());
    if (auto* shape = dynamic_cast<Shape*>(&object))
        for (const auto& item : shape->graphics().texts()) out.push_back(item.text);
    if (auto* container = dynamic_cast<Container*>(&object))
        for (int i = 0; i < container->numChildren(); ++i) collectTexts(*container->getChildAt(i), out);
}

// The two differ where the code asked for is not the catalogue's name: "pt-BR" is found as
// "pt_BR", and "xx" has no catalogue and ends at "en".
struct LanguageCase {
    const char* code;       // --lang
    const char* catalogue;  // the language the texts come in ("en": no catalogue)
};

class LanguagesTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    LanguagesTest() : out_(sink_) {
        // The quiet setting outlives the fixture, so the destructor turns it off again for the
        // tests that follow.
        log::setQuiet(true);
        PlatformOptions o = testing::shippedShellOptions(dir_.path() / "storage", 540, 960);
        o.language = GetParam().code;
        o.localeDir = PINTALO_LOCALE_DIR;
        backend_ = std::make_unique<HeadlessBackend>(o, shellAppFactory(), out_);
        driver_ = std::make_unique<Driver>(*backend_, out_);
        // The expected texts, read from the compiled catalogue apart from the app's.
        expected_ = GetParam().catalogue == std::string("en")
                        ? std::shared_ptr<const Translations>(std::make_shared<Translations>())
                        : Translations::forLanguages(PINTALO_LOCALE_DIR, {GetParam().catalogue});
    }
    ~LanguagesTest() override { log::setQuiet(false); }

    // Line numbers start again at 1 on each call. The ASSERT leaves only this helper, so the
    // calling test goes on after a failed line.
    void script(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) driver_->runLine(line, ++n);
        ASSERT_EQ(driver_->failures(), 0) << sink_.str();
    }
    // The texts under the object named `root` (the whole stage when empty).
    std::vector<std::string> texts(const std::string& root = "") {
        // A root that is not on the stage gives an empty list, so a text that must be there is
        // reported as missing.
        std::vector<std::string> all;
        Stage& stage = backend_->platform().stage();
        DisplayObject* from = root.empty() ? &stage : stage.findDescendant(root);
        if (from) collectTexts(*from, all);
        return all;
    }
    // Matches a whole text, never a part of one: a title inside a longer sentence does not count.
    static bool has(const std::vector<std::string>& all, const std::string& text) {
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // For "en" the catalogue is empty and the English text must come back unchanged, which lets
    // the same checks serve every case.
    std::string expected(const std::string& english) const { return expected_->translate(english); }
    // The fields of the last output line that starts with `prefix`.
    std::vector<std::string> lastLine(const std::string& prefix) const {
        // Searches all output since the start and lets each match replace the one before. With no
        // match the result is empty, which the callers catch by checking the number of fields.
        std::istringstream lines(sink_.str());
        std::string line, found;
        while (std::getline(lines, line))
            if (line.rfind(prefix, 0) == 0) found = line;
        std::vector<std::string> fields;
        std::istringstream split(found);
        for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
        return fields;
    }

    // The order of the members matters: the output lines are built on the sink, and the driver on
    // the backend, so each must be declared after what it uses. Destruction runs the other way,
    // the driver going before the backend.
    testing::TempDir dir_;
    std::ostringstream sink_;
    OutputLines out_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<Driver> driver_;
    std::shared_ptr<const Translations> expected_;
};

TEST_P(LanguagesTest, TheMenuEveryActivityAndTheGateSpeakTheLanguage) {
    const bool english = GetParam().catalogue == std::string("en");
    EXPECT_EQ(translationLanguage(), GetParam().catalogue);
    script("wait 4000");
    const auto menu = texts();
    for (const auto& [activity, title] : kActivities) {
        // Without this a title missing from the catalogue would come back in English, and the
        // check below would pass on an untranslated tile.
        if (!english) ASSERT_NE(expected(title), title) << "no translation of " << title;
        EXPECT_TRUE(has(menu, expected(title))) << activity << " tile: " << expected(title);
        if (!english) EXPECT_FALSE(has(menu, title)) << activity << " tile still in English";
    }
    for (const auto& [activity, title] : kActivities) {
        script(std::string("reveal bg/") + activity + "\ntap bg/" + activity + "\nwait 2000\nexpect view " + activity +
               " 1");
        const auto shown = texts();
        EXPECT_TRUE(has(shown, expected(title))) << activity << ": " << expected(title);
        // Counts how many of the ten titles are on the stage. Had the menu's tiles stayed there,
        // the count would be ten and not one.
        const int titles = static_cast<int>(std::count_if(std::begin(kActivities), std::end(kActivities),
                                                          [&](const auto& a) { return has(shown, expected(a.second)); }));
        EXPECT_EQ(titles, 1) << activity << ": its own title, not the menu's";
        if (!english) EXPECT_FALSE(has(shown, title)) << activity << " still shows " << title;
        // Back to the menu, where the next round looks for its tile.
        script("tap btnHome\nwait 1000");
    }

    // Five completed models bring up the gate.
    for (int i = 0; i < 5; ++i) backend_->platform().stage().dispatchEvent(StageEvents::RateUs);
    script("wait 100");
    // The line splits at its tabs into four fields: prompt, gate, show and, at index 3, the number
    // in words.
    const auto gate = lastLine("prompt\tgate\tshow\t");
    ASSERT_EQ(gate.size(), 4u) << sink_.str();
    const std::string words = gate[3];
    auto onScreen = texts(AppRatingPrompt::GateName);
    EXPECT_TRUE(has(onScreen, expected("For grown-ups")));
    std::string question = expected("Tap {number}");
    // The number goes in after translating, so each language may put it where its grammar wants.
    // Every catalogue must keep "{number}", eight characters long, in this text: if it were not
    // found, replace would throw.
    question.replace(question.find("{number}"), 8, words);
    EXPECT_TRUE(has(onScreen, question)) << question;
    // The four numerals are Western digits, one of them the number in the words.
    int numerals = 0;
    bool answerAmongThem = false;
    // Takes only texts of exactly two bytes, both ASCII digits, so numerals in another script
    // would not be counted. The casts are needed because bytes of UTF-8 text can be negative as
    // char, which isdigit does not accept.
    for (const auto& t : onScreen)
        if (t.size() == 2 && std::isdigit(static_cast<unsigned char>(t[0])) &&
            std::isdigit(static_cast<unsigned char>(t[1]))) {
            ++numerals;
            answerAmongThem = answerAmongThem || numberInWords(std::stoi(t), GetParam().catalogue) == words;
        }
    EXPECT_EQ(numerals, 4);
    EXPECT_TRUE(answerAmongThem) << words;

    script("prompt gate RIGHT\nwait 100");
    // The last field here is the chosen numeral itself; put into words, it must give the
    // question's own number.
    const auto right = lastLine("prompt\tgate\tright\t");
    ASSERT_EQ(right.size(), 4u) << sink_.str();
    EXPECT_EQ(numberInWords(std::stoi(right[3]), GetParam().catalogue), words);
    EXPECT_EQ(lastLine("prompt\tshow").size(), 2u) << "the right numeral opens the answers";
    onScreen = texts(AppRatingPrompt::CardName);
    for (const char* text : {"Did you enjoy playing this art game?", "Please Rate Pintalo. It is very helpful!",
                             "Yes, Rate Now", "No, Give Feedback", "Ask me later"})
        EXPECT_TRUE(has(onScreen, expected(text))) << expected(text);
}

// Hindi and Arabic have digits of their own, so these cases give the check for Western numerals
// its weight.
INSTANTIATE_TEST_SUITE_P(Languages, LanguagesTest,
                         ::testing::Values(LanguageCase{"es", "es"}, LanguageCase{"ru", "ru"}, LanguageCase{"hi", "hi"},
                                           LanguageCase{"ar", "ar"}, LanguageCase{"pt-BR", "pt_BR"},
                                           LanguageCase{"xx", "en"}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a case's
                             // name, so "pt-BR" becomes "pt_BR".
                             std::string name = info.param.code;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace pintalo
