/*
 * Checks how the program reads its command line and picks its storage and assets folders, then
 * runs the built binary and judges it by exit code and output. The parsing tests split one string
 * into words and look at the options or the error that come back. The process tests build a shell
 * command, read its output through a pipe to the end, and only then collect the exit status.
 * Storage for these runs lies inside a temporary directory the test makes.
 */
#include "app/driver/CommandLine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include "app/TestSupport.h"
#include "platform/files/ProgramPlace.h"

namespace pintalo {
namespace {

// Splits at whitespace and knows no quoting, so a value with a space in it cannot be written this
// way.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> w;
    std::istringstream in(line);
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

TEST(CommandLine, AcceptsEveryOption) {
    // Both spellings of a value are tried: "--assets=/tmp/a" carries it in the same word, the
    // others take the next word. The lone "-" must be read as the value of --script, not as
    // another option.
    auto parsed = parseCommandLine(words(
        "--size 1080x1920 --storage /tmp/s --assets=/tmp/a --ads script --platform android --arch armv7l "
        "--seed 42 --headless --script - --log /tmp/l.log --lang pt-BR"));
    ASSERT_TRUE(parsed.options) << parsed.error;
    const auto& o = *parsed.options;
    EXPECT_EQ(o.platform.width, 1080);
    EXPECT_EQ(o.platform.height, 1920);
    EXPECT_EQ(o.platform.storageDir, "/tmp/s");
    EXPECT_EQ(o.platform.assetsDir, "/tmp/a");
    EXPECT_EQ(o.platform.ads, AdsKind::Script);
    EXPECT_EQ(o.platform.platform, "android");
    EXPECT_EQ(o.platform.arch, "armv7l");
    EXPECT_EQ(o.platform.seed, 42u);
    EXPECT_TRUE(o.platform.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.log, "/tmp/l.log");
    EXPECT_EQ(o.platform.language, "pt-BR");

    auto defaults = parseCommandLine({});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->platform.width, 540);
    EXPECT_EQ(defaults.options->platform.height, 960);
    // Compares the folders the two paths lead to, not their spelling, so a default reached through
    // ".." or a link still matches.
    EXPECT_TRUE(std::filesystem::equivalent(defaults.options->platform.assetsDir, PINTALO_ASSETS_DIR))
        << defaults.options->platform.assetsDir;
    EXPECT_EQ(defaults.options->platform.ads, AdsKind::None);
    EXPECT_FALSE(defaults.options->platform.headless);
    EXPECT_FALSE(defaults.options->log);
    EXPECT_EQ(defaults.options->platform.language, "") << "the desktop's language";
    EXPECT_EQ(defaults.options->platform.localeDir, PINTALO_LOCALE_DIR);
}

TEST(CommandLine, RefusesBadValues) {
    // Each entry is a whole command line. "--headless" is here because it needs a --script beside
    // it, and an empty value, as in "--log=", is refused just as a missing one is.
    for (const char* bad : {"--size 0x10", "--size 10", "--size 10x-3", "--size 99999x10", "--size", "--ads maybe",
                            "--platform windows", "--seed -1", "--seed x", "--headless", "--frobnicate",
                            "--script", "--storage=", "--log", "--log=", "--lang", "--lang=", "--lang ../es",
                            "--lang 1x", "--lang es/x"}) {
        auto parsed = parseCommandLine(words(bad));
        EXPECT_FALSE(parsed.options) << bad;
        EXPECT_FALSE(parsed.error.empty()) << bad;
    }
}

TEST(CommandLine, StorageFollowsXdg) {
    // Only an absolute data directory is taken; a null, relative or empty one falls back to
    // .local/share under the home folder.
    EXPECT_EQ(defaultStorageDir("/x/data", "/home/u"), "/x/data/pintalo");
    EXPECT_EQ(defaultStorageDir(nullptr, "/home/u"), "/home/u/.local/share/pintalo");
    EXPECT_EQ(defaultStorageDir("relative", "/home/u"), "/home/u/.local/share/pintalo");
    EXPECT_EQ(defaultStorageDir("", "/home/u"), "/home/u/.local/share/pintalo");
}

// Installed, the program finds its assets in ../share/pintalo beside its own folder; in a
// build tree, in share/pintalo beside itself; the installed place wins when both hold them.
TEST(CommandLine, AssetsAreFoundFromTheProgramsOwnPlace) {
    namespace fs = std::filesystem;
    testing::TempDir dir;
    const auto prefix = dir.path() / "prefix";
    const auto installed = prefix / "share" / "pintalo";
    const auto buildTree = prefix / "bin" / "share" / "pintalo";
    fs::create_directories(installed);
    // Both folders exist but are empty at first, so the answers below turn on Shell.svg being
    // there and not on the folder. The program file is never made: its path alone is used.
    fs::create_directories(buildTree);
    const auto program = prefix / "bin" / "pintalo";
    EXPECT_EQ(shippedAssetsDir(program), installed) << "neither holds them: the installed place";
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before the next line looks for it.
    std::ofstream(buildTree / "Shell.svg") << "<svg/>";
    EXPECT_EQ(shippedAssetsDir(program), buildTree);
    std::ofstream(installed / "Shell.svg") << "<svg/>";
    EXPECT_EQ(shippedAssetsDir(program), installed);
    // The translations go with the assets.
    EXPECT_EQ(shippedLocaleDir(program), prefix / "share" / "locale");
    EXPECT_FALSE(runningProgram().empty());
}

// The real program, headless, with a script on standard input.
struct ProgramRun {
    // Stays -1 when no pipe could be opened; a real exit code lies between 0 and 255, so the two
    // cannot be confused.
    int code = -1;
    std::string out;
};

// The script goes to standard input, so args must say "--script -" for it to be run. Standard
// error is thrown away: out holds standard output alone.
ProgramRun runPintalo(const std::string& args, const std::string& script) {
    testing::TempDir dir;
    std::string scriptFile = (dir.path() / "script.txt").string();
    std::ofstream(scriptFile) << script;
    std::string command = std::string(PINTALO_BINARY) + " " + args + " --storage " + (dir.path() / "s").string() +
                          " < " + scriptFile + " 2>/dev/null";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.out.append(buf.data(), n);
    // Waits for the command to end and gives a wait status, not the exit code: on Linux an exit
    // with 1 comes back as 256, hence the macros.
    int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The driver's own lines, without what the app reports meanwhile.
std::string driverLines(const std::string& out) {
    std::istringstream in(out);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("store\t", 0) == 0 || line.rfind("FAIL\t", 0) == 0) kept += line + "\n";
    return kept;
}

TEST(Program, HeadlessRunPrintsLinesAndExitsWithTheScriptsVerdict) {
    // The storage is new, so the setting reads as null. The script has no quit: reaching its end
    // also ends the run.
    auto ok = runPintalo("--headless --script - --size 300x500", "wait 100\nstore ScenarioCheck music\nexpect hidden x\n");
    EXPECT_EQ(ok.code, 0);
    EXPECT_EQ(driverLines(ok.out), "store\tScenarioCheck\tmusic\tnull\n");

    // The 2 in the expected FAIL line is the script's line number. A failed script exits with 1, a
    // command line that cannot be used with 2.
    auto bad = runPintalo("--headless --script -", "wait 10\ntap nothing\nquit\n");
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(driverLines(bad.out), "FAIL\t2\ttap nothing: no object matches nothing\n");

    EXPECT_EQ(runPintalo("--headless", "").code, 2);
    EXPECT_EQ(runPintalo("--headless --script /nonexistent/script", "").code, 2);
}

// A script or an assets folder the program cannot use stops it with a message and exit code 2
// before anything starts: the storage folder is not even made.
TEST(Program, AScriptOrAssetsThatCannotServeStopTheProgramBeforeItStarts) {
    testing::TempDir dir;
    const auto folder = dir.path() / "a folder";
    const auto noShell = dir.path() / "no shell";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(noShell);
    std::ofstream(dir.path() / "script") << "wait 10\n";
    struct Case {
        std::string args;
        std::string message;
    };
    // The folder names hold a space, so the arguments quote them for the shell. The second case
    // leaves out --headless: the script is refused the same way when a window was asked for.
    const std::vector<Case> cases = {
        {"--headless --script '" + folder.string() + "'", folder.string() + " is a folder, not a script"},
        {"--script '" + folder.string() + "'", folder.string() + " is a folder, not a script"},
        {"--headless --script /nonexistent/script", "cannot open /nonexistent/script: No such file or directory"},
        {"--headless --script - --assets '" + noShell.string() + "'",
         "the assets folder " + noShell.string() + " has no Shell.svg"},
        {"--headless --script '" + (dir.path() / "script").string() + "' --assets /nonexistent/assets",
         "the assets folder /nonexistent/assets does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto storage = dir.path() / "storage";
        // Standard error joins the pipe here, since the message is looked for in the output.
        // Reading /dev/null gives "--script -" an empty script at once instead of leaving it
        // waiting on the terminal.
        const std::string command = std::string(PINTALO_BINARY) + " " + c.args + " --storage '" + storage.string() +
                                    "' < /dev/null 2>&1";
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::array<char, 4096> buf;
        for (size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;) out.append(buf.data(), n);
        const int status = pclose(pipe);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
        EXPECT_NE(out.find("pintalo: " + c.message), std::string::npos) << out;
        EXPECT_FALSE(std::filesystem::exists(storage));
    }
}

}  // namespace
}  // namespace pintalo
