/*
 * Supplies the factory that builds MainDoc on the Platform it receives.
 */
#include "app/driver/ShellApp.h"

#include "shell/MainDoc.h"

namespace pintalo {

AppFactory shellAppFactory() {
    return [](Platform& platform) -> std::unique_ptr<App> { return std::make_unique<MainDoc>(platform); };
}

}  // namespace pintalo
