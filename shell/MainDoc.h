#pragma once
// The application object: made once at start, alive until the app exits. Its root clip's
// view is the shell state: 3 the splash, 1 the menu, 2 an activity's screen.

#include <memory>
#include <string>

#include "frame/ScreenMetrics.h"
#include "platform/backend/App.h"
#include "platform/display/Clip.h"
#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"
#include "platform/scope/Scope.h"
#include "shell/ActivityHost.h"

namespace pintalo {

class Clip;
class Container;
class Package;
class Platform;
class ScrollController;
class PressFeedback;
class ShellServices;

class MainDoc : public App {
public:
    enum View { MenuScreen = 1, ActivityScreen = 2, SplashScreen = 3 };

    static constexpr const char* ShellPackage = "Shell.svg";
    static constexpr const char* ChromePackage = "Chrome.svg";

    MainDoc(Platform& platform, ActivityRegistry registry = ActivityRegistry::builtIn());
    ~MainDoc() override;

    bool onBackKey() override;
    bool onCloseRequest() override;
    void onActivate() override;
    void onDeactivate() override;
    void onExit() override;

    // Screen metrics after portrait normalisation.
    double _width() const { return screen_.width; }
    double _height() const { return screen_.height; }
    const ScreenMetrics& screen() const { return screen_; }
    Point addScrollPos() const { return addScrollPos_; }
    const std::string& appVersion() const { return appVersion_; }
    int shellView() const;
    Clip* root() const { return root_.get(); }
    ActivityHost& host() { return *host_; }
    ShellServices& services() { return *services_; }
    ScrollController* mainScroll() const { return mainscroll_.get(); }

private:
    void displaySettings();
    void enterSplash();
    void enterMenu();
    void addMainScroll();
    void removeMainScroll();
    void wireTiles(Container& sheet);
    void showView(int view);
    bool loadOwnPackage(const char* fileName, bool asRoot);

    Platform& platform_;
    std::string appVersion_;
    std::unique_ptr<ShellServices> services_;
    std::unique_ptr<ActivityHost> host_;
    std::shared_ptr<Package> shellPackage_;
    WeakHandle<Clip> root_;
    ScreenMetrics screen_;
    Point addScrollPos_;
    WeakHandle<Container> maincontainer_;
    Rect mainViewPort_;
    std::unique_ptr<ScrollController> mainscroll_;
    // Every button and tile sinks while it is pressed, for the whole run.
    std::unique_ptr<PressFeedback> pressFeedback_;
    bool exited_ = false;
    Scope splash_;  // the splash logo's end
};

}  // namespace pintalo
