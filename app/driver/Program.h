#pragma once
// The `pintalo` program: picks the backend from the options and runs the app, and the
// driver script when one is given.

#include <ostream>

#include "app/driver/CommandLine.h"
#include "platform/backend/App.h"

namespace pintalo {

// Returns the process exit code: 0, 1 when a script line failed, 2 for unusable options or
// an unreadable script or a window that cannot open. `out` carries the outside-effect lines.
int runProgram(const ProgramOptions& options, const AppFactory& factory, std::ostream& out);

// Parses argv and runs; what main() does.
int runProgram(int argc, char** argv, const AppFactory& factory);

}  // namespace pintalo
