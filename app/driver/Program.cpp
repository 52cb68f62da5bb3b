#include "app/driver/Program.h"

#include <fstream>
#include <iostream>

#include "app/driver/Driver.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/OutputLines.h"
#include "platform/backend/WindowBackend.h"
#include "platform/log/Log.h"

namespace pintalo {
namespace {

// Runs the script from its file or standard input; 2 when it cannot be read.
int runScript(const std::string& script, ScriptHost& host, OutputLines& lines) {
    Driver driver(host, lines);
    if (script == "-") return driver.run(std::cin);
    std::ifstream file(script);
    if (!file) {
        log::debug("pintalo: cannot read the script " + script);
        return 2;
    }
    return driver.run(file);
}

}  // namespace

int runProgram(const ProgramOptions& options, const AppFactory& factory, std::ostream& out) {
    if (options.help) {
        out << usageText();
        return 0;
    }
    OutputLines lines(out);
    const PlatformOptions& p = options.platform;
    log::debug("pintalo: " + std::to_string(p.width) + "x" + std::to_string(p.height) + ", storage " +
               p.storageDir.string() + ", assets " + p.assetsDir.string() + ", seed " + std::to_string(p.seed) +
               (p.headless ? ", headless" : ""));
    if (p.headless) {
        HeadlessBackend backend(p, factory, lines);
        int code = runScript(*options.script, backend, lines);
        backend.exitApp();
        return code;
    }
    WindowBackend window(p, factory, &lines);
    if (!window.open()) return 2;
    int code = options.script ? runScript(*options.script, window, lines) : 0;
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
