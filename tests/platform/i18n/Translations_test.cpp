/*
 * Follows a translation from the compiled catalogue to the screen: parsing its bytes, choosing a
 * language, installing it for tr(), and laying it out with fonts. The tests read the real
 * catalogues under PINTALO_LOCALE_DIR, so these must be built first. tr() and
 * translationLanguage() read shared state that TranslationsInUse changes for its lifetime, which
 * is why installed languages are kept in inner blocks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/i18n/MessageCatalogue.h"
#include "platform/i18n/NumberWords.h"
#include "platform/i18n/Translations.h"
#include "platform/log/Log.h"
#include "platform/render/TextEngine.h"
#include "app/TestSupport.h"

namespace pintalo {
namespace {

// Binary mode keeps the bytes as they are on disk, which the offsets inside a catalogue depend on.
// A file that cannot be opened gives an empty string, which the parser then refuses.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::filesystem::path compiled(const std::string& language) {
    return std::filesystem::path(PINTALO_LOCALE_DIR) / language / "LC_MESSAGES" / "pintalo.mo";
}

TEST(MessageCatalogue, ReadsTheCompiledCatalogueAndRefusesDamagedOnes) {
    const std::string bytes = fileBytes(compiled("es"));
    auto catalogue = MessageCatalogue::parse(bytes);
    ASSERT_TRUE(catalogue);
    ASSERT_NE(catalogue->find("Doodle Art"), nullptr);
    EXPECT_EQ(*catalogue->find("Doodle Art"), "Arte de garabatos");
    EXPECT_EQ(catalogue->find("No such text"), nullptr);
    EXPECT_EQ(catalogue->find(""), nullptr) << "the header is no message";

    // Each damaged copy changes one thing in the gettext layout: the magic number at byte 0, the
    // count of texts at 8, or the position of the table of originals at 12. The rest stays valid,
    // so a refusal can be put down to that one change.
    std::string badMagic = bytes;
    badMagic[0] = 'x';
    std::string offsetsOutside = bytes;
    const uint32_t far = 0x7fffffff;
    std::memcpy(offsetsOutside.data() + 12, &far, 4);  // the table of English texts
    std::string lengthOutside = bytes;
    // A table entry is 8 bytes, a length and then an offset, so the second entry's length lies 8
    // bytes past the table's start. The number is read in the machine's byte order, which has to
    // be the one the catalogue was written in.
    const uint32_t originals = *reinterpret_cast<const uint32_t*>(bytes.data() + 12);
    std::memcpy(lengthOutside.data() + originals + 8, &far, 4);  // the second entry's length
    std::string countHuge = bytes;
    std::memcpy(countHuge.data() + 8, &far, 4);
    // Twenty bytes end inside the 28-byte header, while half the file keeps its beginning but
    // loses the later strings that its tables still point to.
    for (const std::string& damaged : {std::string(), bytes.substr(0, 20), badMagic, offsetsOutside, lengthOutside,
                                       countHuge, bytes.substr(0, bytes.size() / 2)}) {
        std::string why;
        EXPECT_FALSE(MessageCatalogue::parse(damaged, &why)) << damaged.size();
        EXPECT_FALSE(why.empty());
    }
}

TEST(Translations, TheFirstPreferredLanguageWithACatalogueElseEnglish) {
    log::setQuiet(true);
    using V = std::vector<std::string>;
    const struct {
        V preferred;
        const char* language;
    } cases[] = {
        {{"es"}, "es"},
        {{"es-MX"}, "es"},              // the region's catalogue, else the language's
        {{"pt-BR"}, "pt_BR"},
        {{"pt_BR.UTF-8"}, "pt_BR"},
        {{"pt"}, "pt_BR"},              // the only regional catalogue of the language
        {{"xx", "ru"}, "ru"},           // the next preferred language
        {{"en-GB", "fr"}, "en"},        // English preferred first
        {{"xx"}, "en"},
        {{"../es"}, "en"},              // only language names reach the file system
        {{"es/../../x"}, "en"},
        {{}, "en"},
    };
    // The empty list has no front(), so its failure message uses an empty string instead.
    for (const auto& c : cases)
        EXPECT_EQ(Translations::forLanguages(PINTALO_LOCALE_DIR, c.preferred)->language(), c.language)
            << (c.preferred.empty() ? "" : c.preferred.front());
    // Spanish has a catalogue in the real folder, so English here comes from the empty path alone.
    EXPECT_EQ(Translations::forLanguages({}, {"es"})->language(), "en") << "no folder of translations";
    log::setQuiet(false);
}

TEST(Translations, InstalledForALifetimeAndEnglishWhereATextHasNoTranslation) {
    log::setQuiet(true);
    EXPECT_EQ(tr("Doodle Art"), "Doodle Art");
    {
        // From here until the end of the block tr() answers in German. A text without an entry
        // comes back as the English it was asked with.
        TranslationsInUse german(Translations::forLanguages(PINTALO_LOCALE_DIR, {"de"}));
        EXPECT_EQ(translationLanguage(), "de");
        EXPECT_EQ(tr("Doodle Art"), "Kritzelkunst");
        EXPECT_EQ(tr("A text nobody translated"), "A text nobody translated");
        {
            TranslationsInUse arabic(Translations::forLanguages(PINTALO_LOCALE_DIR, {"ar"}));
            EXPECT_EQ(tr("For grown-ups"), "للكبار");
        }
        // The inner object has put back what was in use before it, German and not English, so
        // these objects have to be destroyed in the reverse order of their creation.
        EXPECT_EQ(tr("For grown-ups"), "Für Erwachsene");
    }
    EXPECT_EQ(translationLanguage(), "en");
    EXPECT_EQ(tr("Doodle Art"), "Doodle Art");

    // A catalogue that cannot be parsed is left unused: English, not a failure.
    testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "fr" / "LC_MESSAGES");
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the catalogue is looked for. The path follows the real layout; otherwise the file would
    // merely be missing, not broken.
    std::ofstream(dir.path() / "fr" / "LC_MESSAGES" / "pintalo.mo") << "not a catalogue";
    auto broken = Translations::forLanguages(dir.path(), {"fr"});
    EXPECT_EQ(broken->language(), "en");
    EXPECT_EQ(broken->translate("Doodle Art"), "Doodle Art");
    log::setQuiet(false);
}

TEST(NumberWords, SpelledOutByTheLanguagesRules) {
    log::setQuiet(true);
    const struct {
        const char* language;
        int n;
        const char* words;
    } cases[] = {
        // German's long words come with soft hyphens, where a line may break.
        {"en", 47, "forty-seven"}, {"en", 21, "twenty-one"},  {"es", 47, "cuarenta y siete"},
        {"fr", 47, "quarante-sept"}, {"de", 47, "sieben\u00ADund\u00ADvierzig"}, {"pt_BR", 47, "quarenta e sete"},
        {"ru", 47, "сорок семь"},  {"hi", 47, "सैंतालीस"},    {"xx", 47, "forty-seven"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberInWords(c.n, c.language), c.words) << c.language;
    EXPECT_FALSE(numberInWords(47, "ar").empty());
    EXPECT_EQ(numberInWords(47, "ar").find_first_of("0123456789"), std::string::npos) << "words, not digits";
    log::setQuiet(false);
}

// Every translation draws with real glyphs: the app's font first, an installed font for what
// it lacks (Cyrillic, Devanagari, Arabic), never a box.
TEST(Translations, EveryTranslationDrawsWithoutMissingGlyphs) {
    log::setQuiet(true);
    TextEngine::ensureStarted();
    std::error_code ec;
    int languages = 0;
    // With an error code the iterator does not throw on an unreadable folder; the loop just runs
    // zero times. The count after the loop turns that into a failure.
    for (const auto& entry : std::filesystem::directory_iterator(PINTALO_LOCALE_DIR, ec)) {
        auto catalogue = MessageCatalogue::readFile((entry.path() / "LC_MESSAGES" / "pintalo.mo").string());
        // Each entry in the folder has to be a language with a readable catalogue; a stray file
        // there fails the test.
        ASSERT_TRUE(catalogue) << entry.path();
        ++languages;
        // Both weights are laid out, because a glyph found for regular text may be lacking in
        // bold.
        for (const auto& [english, text] : catalogue->messages())
            for (bool bold : {false, true}) {
                auto layout = TextEngine::layout({text, "", 40, bold, 0, TextAlign::Left});
                EXPECT_FALSE(layout->hasMissingGlyphs()) << entry.path().filename() << ": " << text;
            }
    }
    EXPECT_GE(languages, 7);
    log::setQuiet(false);
}

}  // namespace
}  // namespace pintalo
