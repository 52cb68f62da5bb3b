#include "app/driver/Program.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/driver/Driver.h"
#include "app/driver/MissingAssets.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/StopSignals.h"
#include "platform/backend/WindowBackend.h"
#include "platform/files/StorageLock.h"
#include "platform/log/Log.h"
#include "platform/script/OutputLines.h"

namespace pintalo {
namespace {

namespace fs = std::filesystem;

// The script's text, read whole before anything starts, so that a script that is not there
// (or is a folder) stops the program before it touches the storage. Nothing, with `why`, when
// it cannot be read; standard input is read as the run goes.
std::optional<std::string> readScript(const std::string& script, std::string& why) {
    if (script == "-") return std::string();
    std::error_code ec;
    if (fs::is_directory(script, ec)) {
        why = script + " is a folder, not a script";
        return std::nullopt;
    }
    std::ifstream file(script, std::ios::binary);
    if (!file) {
        why = "cannot open " + script + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        why = "cannot read " + script;
        return std::nullopt;
    }
    return std::move(text).str();
}

int runScript(const std::string& script, const std::string& text, ScriptHost& host, OutputLines& lines) {
    Driver driver(host, lines);
    if (script == "-") return driver.run(std::cin);
    std::istringstream in(text);
    return driver.run(in);
}

}  // namespace

int runProgram(const ProgramOptions& options, const AppFactory& factory, std::ostream& out) {
    if (options.help) {
        out << usageText();
        return 0;
    }
    if (options.version) {
        out << versionText();
        return 0;
    }
    OutputLines lines(out);
    PlatformOptions p = options.platform;
    // Finished pictures: where --pictures says; in a window the user's pictures folder unless
    // --no-pictures; headless only where --pictures says.
    if (options.pictures) p.picturesDir = *options.pictures;
    else if (!options.noPictures && !p.headless)
        p.picturesDir = defaultPicturesDir(std::getenv("XDG_PICTURES_DIR"), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    std::string script;
    if (options.script) {
        std::string why;
        auto text = readScript(*options.script, why);
        if (!text) {
            std::cerr << "pintalo: " << why << "\n";
            return 2;
        }
        script = std::move(*text);
    }
    if (const std::string missing = missingAssets(p.assetsDir); !missing.empty()) {
        std::cerr << "pintalo: " << missing << "; give the folder that holds the app's assets with --assets DIR\n";
        // In a window, say it on screen too, until the window is closed. The screen runs on a
        // storage folder of its own, so the child's is never touched.
        if (!p.headless && !options.script) {
            std::string scratch = (fs::temp_directory_path() / "pintalo-XXXXXX").string();
            if (::mkdtemp(scratch.data())) {
                PlatformOptions screen = p;
                screen.storageDir = scratch;
                {
                    WindowBackend window(screen, missingAssetsScreen(missing), nullptr);
                    if (window.open()) window.run();
                    window.exitApp();
                }
                std::error_code ec;
                fs::remove_all(scratch, ec);
            }
        }
        return 2;
    }
    // One app per storage: a second start leaves the running one and its files alone.
    StorageLock storageLock(p.storageDir);
    if (storageLock.state() == StorageLock::State::InUse) {
        std::cerr << "pintalo: already running on " << p.storageDir.string()
                  << "; switch to its window (this start leaves it alone)\n";
        return 0;
    }
    // The whole debug log: to a file for a window (standard error gets the warnings), to
    // standard error headless, unless --log says where.
    const std::string logTo = options.log ? *options.log : p.headless ? "-" : (p.storageDir / "pintalo.log").string();
    if (logTo == "-") log::toStandardError();
    else log::toFile(logTo);
    log::debug("pintalo: " + std::to_string(p.width) + "x" + std::to_string(p.height) + ", storage " +
               p.storageDir.string() + ", assets " + p.assetsDir.string() + ", seed " + std::to_string(p.seed) +
               (p.headless ? ", headless" : ""));
    if (storageLock.state() == StorageLock::State::Failed)
        log::warning("pintalo: " + storageLock.why() + "; a second start on this storage is not held off");
    if (p.headless) {
        // A signal ends the run as a quit would: the app exits (keeping the child's work)
        // before the process does. In a window, SDL turns the same signals into a close.
        stopsignals::install();
        HeadlessBackend backend(p, factory, lines);
        int code = runScript(*options.script, script, backend, lines);
        backend.exitApp();
        if (stopsignals::stopRequested()) {
            log::debug("pintalo: stopped by signal " + std::to_string(stopsignals::signalNumber()));
            return 128 + stopsignals::signalNumber();
        }
        return code;
    }
    // Standard output stays empty in a window, unless a script is run in it.
    WindowBackend window(p, factory, options.script ? &lines : nullptr);
    if (!window.open()) return 2;
    int code = options.script ? runScript(*options.script, script, window, lines) : 0;
    if (!options.script) window.run();
    window.exitApp();
    return code;
}

int runProgram(int argc, char** argv, const AppFactory& factory) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    ParsedCommandLine parsed = parseCommandLine(args);
    if (!parsed.options) {
        std::cerr << "pintalo: " << parsed.error << "\n" << usageText();
        return 2;
    }
    return runProgram(*parsed.options, factory, std::cout);
}

}  // namespace pintalo
