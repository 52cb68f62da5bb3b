#pragma once
// The frame every activity is made of. An activity owns one, configured by its FrameSettings
// row, and implements FrameBoard for what is its own.
//
// The frame orchestrates its parts, each with one job: FrameSound (stored switches, music,
// effects), FrameChrome (the buttons around the screens and the reset cover), ChooserLocks
// and FrameChooser (the chooser view), CompletionOverlay, LoadingScreen and NamedSteps. It
// keeps for itself a model's life (opening, completing, Back, Replay, Next, reset), the
// interstitial handshake, the rewarded unlock, analytics reports and teardown. The members
// the activities and the shell use keep their names; several are views into a part.
//
// Continuations and loading-screen steps are named steps, looked up by name and called with
// no arguments. The frame registers its standard Back, Replay and Next work under the
// settings' continuation names; an activity may register its own step under a name to
// replace or wrap it (calling runBack(), runReplay(), runNext() for the standard work).
//
// Two scopes own what the activity starts: scope() for the activity's life, cleared at
// teardown, and openingScope() (inside it) for one opening of a model, cleared whenever that
// model's board is left or rebuilt (Back, Replay, Next, a confirmed reset, home). Whatever an
// activity starts through them never calls back after that.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "frame/ActivityServices.h"
#include "frame/AnalyticsNames.h"
#include "frame/FrameBoard.h"
#include "frame/FrameSettings.h"
#include "frame/ModelLocks.h"
#include "frame/ScreenMetrics.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Clip.h"
#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"
#include "platform/scope/Scope.h"
#include "platform/sound/SoundChannel.h"

namespace pintalo {

class Container;
class DisplayObject;
class ChooserLocks;
class CompletionOverlay;
class FrameChooser;
class FrameChrome;
class FrameSound;
class KeyValueStore;
class LoadingScreen;
class NamedSteps;
class Package;
class ScrollController;
class Stage;

class ActivityFrame {
    // The parts come first: several of the named fields below are views into them.
    ActivityServices services_;
    FrameSettings settings_;
    FrameBoard& board_;
    const AnalyticsNames& names_;
    ScreenMetrics screen_;
    Scope lifeScope_;
    Scope openingScope_;
    std::unique_ptr<FrameSound> sound_;
    std::unique_ptr<ChooserLocks> locks_;
    std::unique_ptr<FrameChooser> chooser_;
    std::unique_ptr<FrameChrome> chrome_;
    std::unique_ptr<CompletionOverlay> overlay_;
    std::unique_ptr<LoadingScreen> loading_;
    std::unique_ptr<NamedSteps> steps_;

public:
    enum class State { Chooser, Playing, Completed, Waiting };

    // Keeps the stage and measures the screen; nothing is put on the stage yet.
    ActivityFrame(const ActivityServices& services, FrameSettings settings, FrameBoard& board);
    ~ActivityFrame();
    ActivityFrame(const ActivityFrame&) = delete;
    ActivityFrame& operator=(const ActivityFrame&) = delete;

    // ---- The contract: the activity forwards the shell's calls here. ----
    void setHome(Clip& clip, DisplayObject& homeButton);
    // Leaves the open model: from the device back key (the shell's call) or from a tap on the
    // back button or the overlay's back button.
    enum class BackFrom { Key, Button };
    void bt_back(BackFrom from = BackFrom::Key);
    void checkInter(bool interstitialLoaded);
    void play_bg_sound();
    void removeAllStuff();
    void fn_RewardAdCompleted();
    // Stores the open model's work as Back would, while it is being played; nothing else.
    void keepWork();
    // Never empty: the silent channel until music plays.
    SoundChannel& bgSoundChannel;
    std::string flurryParent;
    std::string flurryAction;

    // ---- Screen. ----
    void displaySettings();
    void scalingwidth(DisplayObject& item, double fraction) const;
    void scalingheight(DisplayObject& item, double fraction) const;
    void placing(DisplayObject& item, double x, double y) const;
    double _width = 0;
    double _height = 0;
    const ScreenMetrics& screen() const { return screen_; }
    // The title strip across the top of the activity's clip (`topLogo`), which the frame
    // places; null when the package has none.
    DisplayObject* titleStrip() const;
    void showTitleStrip(bool shown) const;

    // ---- Chooser. ----
    // Banner, sheet fitted, locks and looks, layout, scroll view, home on top, taps.
    void selectionScreen();
    void placingObjects();
    void setScroll();
    // The chooser sheet (`buttons` or `allScroll`) while the chooser view shows it.
    Container* chooserSheet() const;
    // Where the sheet is found when it is not drawn in the activity's clip (a chooser package
    // of its own, put on the stage); null goes back to the clip.
    void setChooserSheetHolder(Container* holder);
    DisplayObject* modelButton(const std::string& chooserName) const;
    // A tap on a model: the lock test, then the opening or the rewarded advert.
    void tapModel(std::string chooserName);
    bool isLocked(const std::string& chooserName) const;
    // A locked model's lock icon wiggles at its tap.
    static constexpr double kLockWiggleMs = 450;
    static constexpr double kLockWiggleDegrees = 16;
    static constexpr double kLockWiggleTurns = 3;

    // ---- Sound. ----
    void toggle_music();
    void toggle_sfx();
    void fn_loopBg();
    // Starts the music for activities whose music waits for their model file.
    void startMusicNow();
    // Plays an effect file (or effectFiles[i]) when sound effects are on.
    void playEffect(const std::string& file);
    void playEffect(std::size_t index);
    // Clears the tutorial flag and stores it.
    void setTutorialDone();

    // ---- A model's life. ----
    // The frame's part of an opening, then the board's openModel.
    void openModel(std::string chooserName, OpenReason reason);
    // The play view with no chrome but the home button, and the banner left as it is: what
    // a board shows while it holds an opening back (a tutorial first). Back leaves it.
    void showPlayViewOnly();
    // The opening reports, once the board knows the model's name.
    void reportOpened(const std::string& modelName);
    // The model was completed: report, hide the play chrome.
    void modelCompleted();
    // The finish animation ended: "RateUs" and the overlay.
    void victoryEnded();
    // Saves the finished picture where the child's pictures are kept (when they are).
    void keepPicture();
    void bt_replay();
    void bt_next();
    // The model after the open one in the chooser order, wrapping, skipping locked ones.
    std::string nextModelName() const;
    // Reset button and cover.
    void showResetCover();
    void resetYes();
    void resetNo();
    // The standard work of the three continuations (after their extra wait).
    void runBack();
    void runReplay();
    void runNext();

    // ---- Handshake and loading screen. ----
    void runHandshake(const std::string& continuation);
    void addLoadingScreen(const std::string& step);
    void postloaderls(std::shared_ptr<Package> package);
    void callFn();
    void removeLoadingScreen();
    bool loadingScreenUp() const;

    // ---- Named steps. ----
    void addStep(const std::string& name, std::function<void()> step);
    // Unknown names are logged and do nothing.
    void callStep(const std::string& name);
    // Cancels `tmr` and `tmr2`.
    void cancelPendingSteps();

    // ---- Analytics. ----
    void report(const std::string& eventName, const std::string& action);
    const AnalyticsNames& names() const { return names_; }
    const std::string& lastOpenedName() const { return lastOpenedName_; }

    // Uniformly random order, in place; returns the list.
    template <class T>
    std::vector<T>& ShuffleArray(std::vector<T>& list);

    // ---- State, by the names the activities use. ----
    const FrameSettings& settings() const { return settings_; }
    State state() const { return state_; }
    OpenReason reason() const { return reason_; }
    const ActivityServices& services() const { return services_; }
    // What the activity starts for its whole life, and for the open model only.
    Scope& scope() { return lifeScope_; }
    Scope& openingScope() { return openingScope_; }
    KeyValueStore* store() const { return store_; }
    NameLocks* nameLocks();
    TwoListLocks* twoListLocks();
    IndexLocks* indexLocks();

    Stage* _stage = nullptr;
    WeakHandle<Clip> _mainMc;
    // The chrome's buttons (`_bt` the shell's home button) and the reset cover.
    WeakHandle<DisplayObject>& _bt;
    WeakHandle<DisplayObject>& _backBtn;
    WeakHandle<DisplayObject>& musicBtn;
    WeakHandle<DisplayObject>& sfxBtn;
    WeakHandle<DisplayObject>& reset_btn;
    WeakHandle<DisplayObject>& reset_cover;
    // The chooser's scroll view: its container, view port and controller.
    WeakHandle<Container>& container;
    Rect& containerViewPort;
    std::unique_ptr<ScrollController>& _scroll;
    std::shared_ptr<Package>& _loaderls;  // the loading screen's package and root clip
    WeakHandle<Clip>& clipls;

    // The sound's switches and music file.
    bool& isMusic;
    bool& isSfx;
    bool& isTutorial;
    std::string& bgSound;
    std::vector<std::string>& objArr;  // the chooser order, by button name
    Point& addScrollPos;               // the scroll position kept while the view is closed
    std::string levelnumber;  // the open model, or the one about to open
    std::string interFnToBeCalled;
    std::string fnToBeCalled;
    ScopeHandle tmr;
    ScopeHandle tmr2;

private:
    void dropScroll();
    // The frame's part of an opening and the board's, once the board lets the model open.
    void openNow(const std::string& chooserName, OpenReason reason);
    // The open model's board is left or about to be rebuilt: what its opening started ends.
    void leaveOpening();
    // Cancels `timer` and starts it again on the activity's life.
    void restart(ScopeHandle& timer, double ms, std::function<void()> step);
    void showPlayChrome();
    void hidePlayChrome();
    void hideOverlay();
    void sendBucket();
    void reopenSame(OpenReason reason);
    std::mt19937_64& randomEngine() const;

    KeyValueStore* store_ = nullptr;
    State state_ = State::Chooser;
    OpenReason reason_ = OpenReason::IconTap;
    // The reason text of the activities that report it; carried over between openings.
    std::string reasonText_ = "Icon";
    std::string lastOpenedName_;
    ScopeHandle coverTimer_;
    void wiggleLock(const std::string& chooserName);
    ScopeHandle lockWiggle_;
    WeakHandle<DisplayObject> wiggling_;
    bool loadingPending_ = false;  // the loading screen's package is on its way
};

template <class T>
std::vector<T>& ActivityFrame::ShuffleArray(std::vector<T>& list) {
    std::shuffle(list.begin(), list.end(), randomEngine());
    return list;
}

}  // namespace pintalo
