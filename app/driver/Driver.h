#pragma once
// The driver script: one command a line, `#` starts a comment (see the command table in the
// design notes). Each line runs against a ScriptHost (the headless or the window backend).
//
// Time: `wait` lets time pass, frame by frame. Pointer, key and lifecycle commands deliver
// their input at the current moment and let the loop run what is due then, as a device
// delivers input at the start of a frame, without moving the clock. Gestures need time to
// have a speed: `drag` and `pinch` spend one frame per step (and one before the release),
// `reveal` spends as long as its swipes and the settling of the scroll view take, and a
// handler (`solve`) spends what it needs.
//
// A line that cannot be carried out prints `FAIL<TAB>N<TAB>WHY` (N the line number, WHY
// starting with the line's text); the script goes on with the next line, and the run's exit
// code is 1 when any line failed. `quit` (or the end of the script) ends the run. Once the
// app has exited, only `wait`, `store`, `restart` and `quit` still work.

#include <istream>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/ScriptCommands.h"

namespace pintalo {

class OutputLines;
class DisplayObject;

class Driver {
public:
    Driver(ScriptHost& host, OutputLines& output);

    // Serves a command from outside the app; handlers the app registers on its Platform
    // take precedence. `solve`, `ad` and `prompt` answer "not available" until served.
    void setHandler(const std::string& command, ScriptHandler handler);

    // Runs the script to its end or to `quit`; returns the exit code.
    int run(std::istream& script);
    // Runs one line; false when the run should end.
    bool runLine(const std::string& line, int lineNumber);

    int failures() const { return failures_; }
    int exitCode() const { return failures_ > 0 ? 1 : 0; }

    // The number of steps `drag` and `pinch` take by default.
    static constexpr int kDefaultSteps = 10;
    // Beyond these a line fails instead of running for ever: a `wait` of more than a day of
    // virtual time, a `drag` or `pinch` of more than a million steps.
    static constexpr double kMaxWaitMs = 24.0 * 60 * 60 * 1000;
    static constexpr int kMaxSteps = 1000000;

private:
    ScriptResult execute(const std::vector<std::string>& words);
    ScriptResult tap(const std::string& path);
    ScriptResult reveal(const std::string& path);
    ScriptResult drag(Point from, Point to, int steps);
    ScriptResult pinch(Point centre, double factor, int steps);
    ScriptResult expect(const std::vector<std::string>& words);
    ScriptResult store(const std::string& name, const std::string& key);
    ScriptResult dump(const std::vector<std::string>& words);
    void swipe(Point from, Point to, int steps);
    void fail(int lineNumber, const std::string& line, const std::string& why);

    ScriptHost& host_;
    OutputLines& output_;
    std::map<std::string, ScriptHandler> handlers_;
    int failures_ = 0;
};

// Splits a script line into words, dropping a `#` comment; empty for a blank line.
std::vector<std::string> scriptWords(const std::string& line);

}  // namespace pintalo
