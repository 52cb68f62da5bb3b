#pragma once
// The factory of the app that `pintalo` runs: the shell (MainDoc) with the built-in activities.

#include "platform/backend/App.h"

namespace pintalo {

AppFactory shellAppFactory();

}  // namespace pintalo
