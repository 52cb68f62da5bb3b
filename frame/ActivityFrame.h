#pragma once
// The frame every activity is made of. An activity owns one, configured by its FrameSettings
// row, and implements FrameBoard for what is its own.
//
// The frame orchestrates its parts, each with one job: FrameSound (stored switches, music,
// effects), FrameChrome (the buttons around the screens and the reset cover), ChooserLocks
// and FrameChooser (the chooser view), CompletionOverlay, LoadingScreen and NamedSteps. It
// keeps for itself a model's life (opening, completing, Back, Replay, Next, reset), the
// interstitial handshake, the rewarded unlock, analytics reports and teardown. Its state is
// its own: what an activity reads has an accessor, what it changes a named operation.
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
    // Stores the open model's work as Back would, while it is being played and once it is
    // finished (victory, overlay); nothing else.
    void keepWork();
    // Never empty: the silent channel until music plays.
    SoundChannel& bgSoundChannel();
    // The last analytics request's event and action.
    const std::string& flurryParent() const { return flurryParent_; }
    const std::string& flurryAction() const { return flurryAction_; }

    // ---- Screen. ----
    void displaySettings();
    void scalingwidth(DisplayObject& item, double fraction) const;
    void scalingheight(DisplayObject& item, double fraction) const;
    void placing(DisplayObject& item, double x, double y) const;
    double _width() const { return screen_.width; }
    double _height() const { return screen_.height; }
    const ScreenMetrics& screen() const { return screen_; }
    // Null once the frame has torn down.
    Stage* _stage() const { return stage_; }
    Clip* _mainMc() const;
    // The title strip across the top of the activity's clip (`topLogo`), which the frame
    // places; null when the package has none.
    DisplayObject* titleStrip() const;
    void showTitleStrip(bool shown) const;

    // ---- Chrome: the buttons it made (`_bt` is the shell's home button) and the reset
    // cover; null where there is none. ----
    DisplayObject* _bt() const;
    DisplayObject* _backBtn() const;
    DisplayObject* musicBtn() const;
    DisplayObject* sfxBtn() const;
    DisplayObject* reset_btn() const;
    DisplayObject* reset_cover() const;
    // The music, sound-effect and reset buttons shown or hidden together (a tutorial hides
    // them); the sound-effect button shows only where the activity shows it at all.
    void showPlayToggles(bool shown);

    // ---- Chooser. ----
    // Banner, sheet fitted, locks and looks, layout, scroll view, home on top, taps.
    void selectionScreen();
    // The chooser order, by button name; the activities whose models come from their model
    // file set it when the file has loaded.
    const std::vector<std::string>& objArr() const;
    void setChooserOrder(std::vector<std::string> order);
    // The chooser shows from its top when it next opens.
    void scrollChooserToTop();
    // The chooser's scroll view while it is open (null otherwise) and its view port.
    ScrollController* _scroll() const;
    const Rect& containerViewPort() const;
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
    bool isMusic() const;
    // The activity's tutorial is still to be shown.
    bool isTutorial() const;
    // Starts the music for activities whose music waits for their model file.
    void startMusicNow();
    // Plays an effect file (or effectFiles[i]) when sound effects are on.
    void playEffect(const std::string& file);
    void playEffect(std::size_t index);
    // Clears the tutorial flag and stores it.
    void setTutorialDone();

    // ---- A model's life. ----
    // The open model's chooser name, or the one about to open; empty when none is.
    const std::string& levelnumber() const { return levelnumber_; }
    // Its index from 0 by its `level` name; -1 when no model is open or the name is beyond
    // the row's models.
    int openModelIndex() const;
    // The open model is left for good (its work is stored): none is open any more.
    void forgetOpenModel() { levelnumber_.clear(); }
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
    // The model after the open one (or after `chooserName`) in the chooser order, wrapping,
    // skipping locked ones.
    std::string nextModelName() const;
    std::string nextModelAfter(const std::string& chooserName) const;
    // The open model becomes the next one, as Next chooses it.
    void chooseNextModel() { levelnumber_ = nextModelName(); }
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
    void removeLoadingScreen();
    bool loadingScreenUp() const;

    // ---- Named steps and the two pending-step timers. ----
    void addStep(const std::string& name, std::function<void()> step);
    // Unknown names are logged and do nothing.
    void callStep(const std::string& name);
    // `step` runs `ms` from now on `tmr` (the extra waits inside continuations, and the
    // steps of a finish that Back must stop) or on `tmr2` (the handshake's and the loading
    // screen's waits); what was pending on that timer is cancelled.
    void restartTmr(double ms, std::function<void()> step) { restart(tmr, ms, std::move(step)); }
    void restartTmr2(double ms, std::function<void()> step) { restart(tmr2, ms, std::move(step)); }
    void cancelTmr() { tmr.cancel(); }
    bool tmrPending() const { return tmr.pending(); }
    // Cancels `tmr` and `tmr2`.
    void cancelPendingSteps();

    // ---- Analytics. ----
    void report(const std::string& eventName, const std::string& action);
    const AnalyticsNames& names() const { return settings_.analytics; }
    const std::string& lastOpenedName() const { return lastOpenedName_; }

    // Uniformly random order, in place; returns the list.
    template <class T>
    std::vector<T>& ShuffleArray(std::vector<T>& list);

    // ---- State. ----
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

private:
    // The chooser's steps: the buttons laid out, the scroll view built.
    void placingObjects();
    void setScroll();
    // The end of the music: it starts again while music is on.
    void fn_loopBg();
    // The loading screen's package has loaded (or failed): it shows, and its step follows.
    void postloaderls(std::shared_ptr<Package> package);
    // The loading screen's step, by its name.
    void callFn();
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
    void wiggleLock(const std::string& chooserName);
    std::mt19937_64& randomEngine() const;

    // The parts come first: the views below are into them.
    ActivityServices services_;
    FrameSettings settings_;
    FrameBoard& board_;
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

    // Views into the parts, under the names the frame's description gives them.
    bool& isSfx;
    std::string& bgSound;
    WeakHandle<Container>& container;
    Point& addScrollPos;  // the scroll position kept while the chooser is closed
    std::shared_ptr<Package>& _loaderls;  // the loading screen's package and root clip
    WeakHandle<Clip>& clipls;

    Stage* stage_ = nullptr;
    WeakHandle<Clip> mainMc_;
    KeyValueStore* store_ = nullptr;
    State state_ = State::Chooser;
    OpenReason reason_ = OpenReason::IconTap;
    std::string levelnumber_;
    std::string interFnToBeCalled;  // the continuation the handshake runs
    std::string fnToBeCalled;       // the step the loading screen runs
    ScopeHandle tmr;
    ScopeHandle tmr2;
    std::string flurryParent_;
    std::string flurryAction_;
    // The reason text of the activities that report it; carried over between openings.
    std::string reasonText_ = "Icon";
    std::string lastOpenedName_;
    ScopeHandle coverTimer_;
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
