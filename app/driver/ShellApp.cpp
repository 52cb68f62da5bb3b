#include "app/driver/ShellApp.h"

#include "platform/log/Log.h"

namespace pintalo {
namespace {

// FIXME: replaced by the shell (MainDoc) once it exists.
class EmptyApp : public App {
public:
    EmptyApp() { log::debug("app: no shell in this build yet; the stage stays empty"); }
};

}  // namespace

AppFactory shellAppFactory() {
    return [](Platform&) -> std::unique_ptr<App> { return std::make_unique<EmptyApp>(); };
}

}  // namespace pintalo
