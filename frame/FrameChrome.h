#pragma once
// The chrome around an activity's screens: the back, music, sound-effect and reset buttons it
// makes on the stage, the shell's home button it places, which of them show in the chooser,
// in play and on completion, and the reset cover with its yes and no. What a tap means is the
// frame's: each tap calls one of the on_ members.

#include <functional>

#include "platform/scope/Scope.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class Clip;
class DisplayObject;
class Stage;
class SymbolLibrary;
struct FrameSettings;
struct ScreenMetrics;

class FrameChrome {
public:
    FrameChrome(SymbolLibrary& symbols, const FrameSettings& settings, const ScreenMetrics& screen, Scope& scope);

    // Makes the buttons (and a kept reset cover) on the stage and places them with the home
    // button along the top edge; the reset button goes under the activity's `topLogo`.
    void build(Stage& stage, Clip& mainClip, DisplayObject& homeButton);
    // A toggle button's view: 1 on, 2 off.
    static void showToggle(const WeakHandle<DisplayObject>& button, bool on);

    // In play: back, music, reset and (where the activity shows it) sound effects; no home.
    void showPlay();
    // Play chrome hidden and the reset cover closed.
    void hidePlay();
    // On completion: play chrome hidden but the music button, where the overlay keeps it.
    void hideForCompletion();
    // Music, sound effects and reset hidden (back to the chooser), or shown again as in play.
    void hideToggles();
    void showToggles();
    // The home button shown, and on top of everything where `onTop` says so.
    enum class Raise { No, OnTop };
    void showHome(Raise raise);

    // The reset cover: shown on top (or made anew where each press makes one), closed, and
    // only hidden (the new-each-press cover stays until it is closed).
    void openCover();
    void closeCover();
    void hideCover();
    bool coverShown() const;

    // Teardown: everything made is removed, and no handle is kept.
    void remove();

    std::function<void()> on_back;
    std::function<void()> on_music;
    std::function<void()> on_sfx;
    std::function<void()> on_reset;
    std::function<void()> on_cover_yes;
    std::function<void()> on_cover_no;

    // The frame shows these under their product names (`_bt`, `_backBtn`, `musicBtn`...).
    WeakHandle<DisplayObject> home;
    WeakHandle<DisplayObject> back;
    WeakHandle<DisplayObject> music;
    WeakHandle<DisplayObject> sfx;
    WeakHandle<DisplayObject> reset;
    WeakHandle<DisplayObject> cover;

private:
    DisplayObject* makeButton(const char* symbol, std::function<void()> FrameChrome::*onTap);
    void makeCover();
    void wireCover(DisplayObject& made);

    SymbolLibrary& symbols_;
    const FrameSettings& settings_;
    const ScreenMetrics& screen_;
    Scope& scope_;  // the activity's life: its handlers end at teardown
    Stage* stage_ = nullptr;
};

}  // namespace pintalo
