#pragma once
// The factory of the app that `pintalo` runs: the shell. Until the shell is built it makes a
// placeholder that leaves the stage empty and says so in the debug log.

#include "platform/backend/App.h"

namespace pintalo {

AppFactory shellAppFactory();

}  // namespace pintalo
