#pragma once
// What the program does when its assets are not where it looks: without them the app has no
// screens at all, so instead of a window that stays blank it says where it looked.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/App.h"

namespace pintalo {

// Why the assets folder cannot serve the app (it or its Shell.svg is missing), or empty.
std::string missingAssets(const std::filesystem::path& assetsDir);

// A plain screen that shows `message` until the window is closed.
AppFactory missingAssetsScreen(std::string message);

}  // namespace pintalo
