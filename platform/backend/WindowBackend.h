#pragma once
// The SDL window backend: a resizable window, real time, real input. The stage has the
// portrait metrics of the size asked for (its two numbers, the smaller one across), or without
// one of the screen (WindowGeometry), for the whole run; the window shows it whole, drawn at
// the window's own pixels and centred, with the stage's background colour in the bands beside
// it, and maps pointer positions back into the stage. Where the window surface cannot be had,
// the stage is drawn at its own size and the SDL renderer scales it instead. The window's
// place is remembered in the store when it closes (RememberedPlace).
//
// The mouse acts as one finger (pointer 0); touch screens deliver their fingers as pointers
// from 1, and two of them make the platform's pinch. On a desktop, Ctrl + mouse wheel pinches
// about the mouse, a small factor per notch; the wheel alone (and a touchpad's two-finger
// scroll) scrolls the scroll view under the mouse. Escape and the Android back key are the
// device back key. F11 and Alt+Enter switch full screen on and off; the close button, Ctrl+Q
// and Alt+F4 close the window (a kiosk asks the app first, which asks the grown-ups' gate).
// The window is made once and keeps its identity through resizes, full screen and a change
// of the way frames reach the screen. Losing the focus or being minimised deactivates the app; getting it back
// activates it. Sound-finished notices reach the loop through the MainQueue, whose posts wake
// the event wait.
//
// Input is delivered at frame boundaries while something animates, and at once otherwise.
// With nothing animating and nothing to draw the loop sleeps in SDL_WaitEventTimeout until
// the next timer, or until an event comes.
//
// The backend also serves a driver script in real time: `wait` runs the loop for that long.

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/backend/App.h"
#include "platform/backend/FrameLog.h"
#include "platform/backend/PlatformOptions.h"
#include "platform/backend/ScriptCommands.h"
#include "platform/backend/Session.h"
#include "platform/backend/WindowGeometry.h"

namespace pintalo {

class OutputLines;
class Renderer;

class WindowBackend : public ScriptHost {
public:
    // Each notch of the wheel with Ctrl held scales by this factor (out or in).
    static constexpr double kWheelNotchFactor = 1.1;
    // A wheel pinch ends this long after its last notch, or when Ctrl is let go.
    static constexpr double kWheelPinchEndMs = 250;
    // Pointer ids of the two stand-in fingers of a wheel pinch in touch-point mode.
    static constexpr int kWheelFingerA = 1001;
    static constexpr int kWheelFingerB = 1002;
    // One notch of the wheel scrolls by this fraction of the stage's height.
    static constexpr double kWheelScrollFraction = 0.08;

    WindowBackend(PlatformOptions options, AppFactory factory, OutputLines* output);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Opens the window and starts the app; false (logged) when SDL cannot make a window.
    bool open();
    // Runs until the window is closed or the app quits.
    void run();
    // Runs the loop until the window clock reaches `deadlineMs`, the window closes or the
    // app quits.
    void runUntil(double deadlineMs);
    // Ms since the window opened.
    double now() const;
    bool closed() const { return closed_; }
    Session* session() { return session_.get(); }
    void exitApp();

    int framesPresented() const { return framesPresented_; }
    // Whether frames go to the window's own surface (else through the renderer's texture).
    bool presentsThroughSurface() const { return presenting_ == Presenting::Surface; }
    // The stage is drawn straight into the window surface's pixels, with no frame of its own.
    bool drawsIntoWindowSurface() const { return drawnInto_ != nullptr; }
    // Device pixels per stage pixel at which the stage is drawn.
    double drawingScale() const;
    SDL_Window* window() const { return window_; }
    bool fullscreen() const;
    // The event type that wakes the wait when a step is posted from another thread.
    Uint32 wakeEventType() const { return wakeEvent_; }

    // ScriptHost: the driver's input goes in at once; time is real.
    Platform& platform() override { return session_->platform(); }
    bool appRunning() const override { return session_ && session_->running(); }
    void press(int pointerId, Point stagePoint) override;
    void move(int pointerId, Point stagePoint) override;
    void release(int pointerId, Point stagePoint) override;
    void backKey() override;
    void activate() override;
    void deactivate() override;
    void frame() override;
    void pass(double ms) override;
    void restart() override;
    bool shot(const std::string& file, std::string& why) override;

private:
    struct WheelPinch {
        bool active = false;
        Point centre;
        double lastNotchMs = 0;
        double radius = 0;  // half the distance between the two stand-in fingers
    };

    void startSession();
    void setIcon();
    void handle(const SDL_Event& e);
    // Window coordinates to stage pixels, through the letterbox.
    Point toStage(double windowX, double windowY) const;
    int fingerPointer(SDL_FingerID finger, bool create);
    void wheel(const SDL_MouseWheelEvent& e);
    void endWheelPinch();
    void scrollWheel(const SDL_MouseWheelEvent& e);
    // The close button, Ctrl+Q or Alt+F4.
    void closeRequested();
    void toggleFullscreen();
    void render();
    // Opens the window at its size and place: the one asked for, or the screen's and the
    // remembered one; false (logged) when SDL cannot make it.
    bool createWindow(bool forOpenGL);
    // The place the window had when it last closed, for a window sized from the screen.
    std::optional<WindowPlace> rememberedPlace() const;
    // Keeps the window's place in the store (at the end of the run).
    void rememberPlace();
    // The window's place now, out of full screen (kept as the window changes).
    void notePlace();
    // The stage is drawn at the window's pixel size from now on (after a resize).
    void fitDrawingToWindow();
    // The repainted rectangles to the screen, through the window surface or the texture.
    void present(const std::vector<Rect>& damaged);
    // The rectangles (all of the stage when null) onto the window surface; false when it fails.
    bool presentSurface(const std::vector<Rect>* damaged);
    // Everything again (the window was exposed or resized).
    void presentWhole();
    void presentTexture();
    bool openTexture();
    void switchToTexture();
    // The window's surface, once no finished picture is still reading the frame (asking SDL
    // for it after a resize frees the old one, which the frame may lie in).
    SDL_Surface* windowSurface();
    // Where the window's surface is 32-bit RGB, the stage is drawn straight into its place on
    // it: no copy of each frame, and no frame image of its own (8 MB at 1080x1920).
    void drawIntoWindowSurface();
    // The place of a stage image of this size in the middle of the window surface, in whole
    // pixels.
    static SDL_Rect stagePlaceOn(const SDL_Surface& window, int width, int height);

    // Script input handled at once (outside a turn) counts towards the next frame's input.
    template <class F>
    void timedInput(F handle);

    PlatformOptions options_;  // its size is the stage's, portrait
    int windowWidth_ = 0;      // the window size asked for
    int windowHeight_ = 0;
    AppFactory factory_;
    OutputLines* output_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<Renderer> renderer2d_;

    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    bool glWindow_ = false;  // made for OpenGL: the accelerated renderer takes it as it is
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Uint64 startTicks_ = 0;
    Uint32 wakeEvent_ = 0;
    bool closed_ = false;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
    WheelPinch wheelPinch_;
    // Input that arrived while a frame was pending waits for that frame's turn.
    std::vector<std::function<void()>> pendingInput_;
    int framesPresented_ = 0;
    // How the frames reach the screen: the window's own surface, updated only where they
    // changed, with the stage drawn at the window's pixels; the renderer's texture, scaled by
    // SDL, where the window surface cannot be had. PINTALO_WINDOW_PRESENT=texture in the
    // environment asks for the texture always.
    enum class Presenting { Surface, Texture };
    Presenting presenting_ = Presenting::Texture;
    bool resized_ = false;      // the window changed size: the drawing follows after the events
    bool bandsPainted_ = false;  // the surface's bands beside the stage show its background
    uint32_t bandsColour_ = 0;   // ... in this colour
    void* drawnInto_ = nullptr;  // the window surface's pixels the stage is drawn into, or null
    WindowPlace place_;          // out of full screen, points
    double presentMs_ = 0, worstPresentMs_ = 0;
    // PINTALO_FRAME_LOG: each presented frame's times; null when not asked for.
    std::unique_ptr<FrameLog> frameLog_;
    FrameTimes nextFrame_;       // the input handled since the last presented frame
    Uint64 turnStart_ = 0;       // performance counter at the start of the running turn, else 0
    double turnInputMs_ = 0;     // of that turn's time, the input's
};

}  // namespace pintalo
