#include "shell/MainDoc.h"

#include "frame/Activity.h"
#include "frame/PressableButtons.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/PackageReader.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/backend/Platform.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"
#include "platform/services/ads/AdKit.h"
#include "platform/services/analytics/AnalyticsClient.h"
#include "platform/services/rating/RatingPrompt.h"
#include "platform/ui/PressFeedback.h"
#include "platform/ui/ScrollController.h"
#include "shell/services/ServiceParts.h"
#include "shell/services/ShellServices.h"

namespace pintalo {

namespace {
constexpr uint32_t kMenuFill = 0xEEEEEE;
// The app's paper colour: what shows where nothing is drawn, and beside the stage in a
// window of another shape.
constexpr uint32_t kBackdrop = 0xFFF8EC;
}  // namespace

MainDoc::MainDoc(Platform& platform, ActivityRegistry registry) : platform_(platform) {
    platform_.stage().setBackground(Color::fromRgb(kBackdrop));
    pressFeedback_ = std::make_unique<PressFeedback>(platform_.stage(), platform_.scheduler(), [](DisplayObject& target) {
        return pressableButton(target, ActivityRegistry::activityNames());  // the menu's tiles too
    });
    // The shell's own drawing: the root clip with its three views, and the chrome symbols
    // every activity makes by name.
    loadOwnPackage(ShellPackage, true);
    loadOwnPackage(ChromePackage, false);

    // 1. The app's version; the one loader of activity packages is the platform's.
    appVersion_ = platform_.device().appVersion();
    services_ = std::make_unique<ShellServices>(
        platform_.stage(), appVersion_,
        ServiceParts::hooks(platform_, [this] { return host_ ? host_->running() : nullptr; }));

    // 2. Adverts.
    services_->setUpAdverts(ServiceParts::adKit(platform_));
    // 3. The device language.
    auto preferred = platform_.device().preferredLanguages();
    ShellServices::logDeviceLanguage(platform_.device().language(), preferred.empty() ? "" : preferred.front());
    // 4. The menu starts at the top.
    addScrollPos_ = {0, 0};
    // 5. Screen metrics.
    displaySettings();
    services_->setScreenSize(screen_.width, screen_.height);
    // 6. The activity registry.
    ActivityHost::Shell shell;
    shell.leaveMenu = [this] { removeMainScroll(); };
    shell.showView = [this](int v) { showView(v); };
    shell.inMenuOrSplash = [this] { return shellView() != ActivityScreen; };
    shell.exitApp = [this] {
        services_->endAnalyticsSession();
        exited_ = true;
        platform_.requestQuit();
    };
    host_ = std::make_unique<ActivityHost>(platform_, *services_, std::move(registry), std::move(shell));
    // 7. Analytics.
    services_->startAnalytics(ServiceParts::analytics(platform_));
    // 8. The rating prompt, where the device has one.
    services_->setUpRatingPrompt(ServiceParts::ratingPrompt(platform_));
    services_->appLaunched();
    services_->registerScriptCommands(platform_.scriptCommands());
    // 9. The nine stage events, for the whole run.
    services_->subscribeStageEvents();
    // 10. The splash.
    enterSplash();
}

MainDoc::~MainDoc() {
    host_.reset();
    mainscroll_.reset();
}

bool MainDoc::loadOwnPackage(const char* fileName, bool asRoot) {
    auto package = readPackageFile((platform_.files().installDir() / fileName).string());
    if (!package) {
        log::warning(std::string("shell: cannot read its package ") + fileName);
        return false;
    }
    platform_.symbols().add(package);
    if (asRoot) {
        shellPackage_ = package;
        auto root = package->createRoot();
        root_ = root->weakAs<Clip>();
        platform_.stage().addChild(std::move(root));
    }
    return true;
}

int MainDoc::shellView() const { return root_ ? root_->currentView() : SplashScreen; }

void MainDoc::displaySettings() {
    screen_ = ScreenMetrics::measure(platform_.device(), platform_.stage());
}

void MainDoc::showView(int view) {
    if (!root_) return;
    root_->gotoAndStop(view);
    if (view == MenuScreen) enterMenu();
}

void MainDoc::enterSplash() {
    if (!root_) return;
    root_->gotoAndStop(SplashScreen);
    auto* logo = root_->childAs<Clip>("logo");
    if (!logo) {
        log::debug("shell: the splash has no logo; showing the menu");
        showView(MenuScreen);
        return;
    }
    scalingwidth(*logo, 1.01, screen_);
    logo->setPosition(screen_.width / 2, screen_.height / 2);
    splash_.listen(*logo, Clip::LastViewEvent, [this, handle = logo->weakAs<Clip>()](Event&) {
        if (!handle) return;
        splash_.clear();  // heard once
        handle->setX(-2 * screen_.width);
        showView(MenuScreen);
    });
    if (!logo->isPlaying() && logo->currentView() >= logo->numViews()) showView(MenuScreen);
    else logo->play();
}

void MainDoc::enterMenu() {
    if (!root_) return;
    auto* mainLogo = root_->getChildByName("mainLogo");
    auto* bg = root_->getChildByName("bg");
    if (!mainLogo || !bg) {
        log::debug("shell: the menu drawing lacks mainLogo or bg");
        return;
    }
    scalingwidth(*mainLogo, 1, screen_);
    mainLogo->setPosition(screen_.width / 2, 0);
    scalingwidth(*bg, 1, screen_);
    bg->setPosition(0, 0);
    if (auto* sheet = bg->asContainer()) wireTiles(*sheet);
    addMainScroll();
}

void MainDoc::wireTiles(Container& sheet) {
    // The sheet is drawn afresh at each menu entry, so each tile is wired exactly once.
    for (const auto& name : ActivityRegistry::activityNames()) {
        DisplayObject* tile = sheet.getChildByName(name);
        if (!tile) {
            log::debug("shell: the menu has no tile " + name);
            continue;
        }
        if (auto* c = tile->asContainer()) c->setMouseChildren(false);  // the tile is the target
        tile->addEventListener(PointerEvents::Tap, [this, name](Event&) { host_->loadAndCall(name); });
    }
}

void MainDoc::addMainScroll() {
    auto* mainLogo = root_->getChildByName("mainLogo");
    auto* bg = root_->getChildByName("bg");
    double logoHeight = mainLogo ? mainLogo->height() : 0;
    auto box = std::make_unique<Container>();
    box->setName("maincontainer");
    auto& fill = box->add<Shape>();
    fill.graphics().beginFill(Color::fromRgb(kMenuFill));
    // The fill ends with the window onto the sheet, at 0.9 of the height: the banner's strip
    // below shows the app's paper, not a blank grey band, until a banner covers it.
    fill.graphics().drawRect(0, 0, static_cast<int>(screen_.width),
                             static_cast<int>(0.9 * screen_.height) - static_cast<int>(logoHeight));
    fill.setMouseEnabled(false);
    box->setPosition(0, static_cast<int>(logoHeight));
    Container& container = *box;
    maincontainer_ = box->weakAs<Container>();
    platform_.stage().addChild(std::move(box));
    if (!bg) return;
    container.addChild(*bg);
    bg->setPosition(0, 0);
    mainViewPort_ = {0, 0, screen_.width, 0.9 * screen_.height - logoHeight};
    mainscroll_ = std::make_unique<ScrollController>(platform_.input(), platform_.scheduler(), ScrollAxis::Vertical);
    mainscroll_->attach(*bg, container, mainViewPort_);
    mainscroll_->scrollTo(addScrollPos_);
}

void MainDoc::removeMainScroll() {
    if (mainscroll_) {
        addScrollPos_ = mainscroll_->scrollPosition();
        mainscroll_->detach();
        mainscroll_.reset();
    }
    if (maincontainer_) {
        if (auto* parent = maincontainer_->parent()) parent->removeChild(*maincontainer_);
        maincontainer_.reset();
    }
}

bool MainDoc::onBackKey() { return host_->handleKeys(); }

// Closing a kiosk asks the grown-ups' gate first; a right answer ends the session as the back
// key's exit does. A request while the prompt is up waits for it to go.
bool MainDoc::onCloseRequest() {
    RatingPrompt* prompt = services_->ratingPrompt();
    if (!prompt) return false;
    prompt->askGrownUps([this] {
        if (!exited_) services_->endAnalyticsSession();
        exited_ = true;
        platform_.requestQuit();
    });
    return true;
}
void MainDoc::onActivate() { host_->handleActivate(); }
void MainDoc::onDeactivate() {
    // Whether or not the shell answers deactivation on this device, the child's work is kept.
    host_->keepWork();
    host_->handleDeactivate();
}

void MainDoc::onExit() {
    if (!exited_) host_->keepWork();
    if (!exited_) services_->endAnalyticsSession();
    exited_ = true;
}

}  // namespace pintalo
