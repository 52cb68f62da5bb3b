#include "platform/backend/WindowBackend.h"

#include <unistd.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/backend/Letterbox.h"
#include "platform/backend/RememberedPlace.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/store/StoreDatabase.h"

namespace pintalo {

namespace {

double msBetween(Uint64 from, Uint64 to) {
    return double(to - from) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

}  // namespace

WindowBackend::WindowBackend(PlatformOptions options, AppFactory factory, OutputLines* output)
    : options_(std::move(options)), factory_(std::move(factory)), output_(output) {
    options_.headless = false;
    // The window opens at the size asked for; the stage keeps the portrait metrics of that
    // size for the whole run, however the window is shaped or resized.
    windowWidth_ = options_.width;
    windowHeight_ = options_.height;
    if (options_.width > options_.height) std::swap(options_.width, options_.height);
}

WindowBackend::~WindowBackend() {
    if (framesPresented_ > 0)
        log::debug("window: " + std::to_string(framesPresented_) + " frames presented through the " +
                   (presenting_ == Presenting::Surface ? "window surface" : "renderer's texture") + ", " +
                   std::to_string(presentMs_ / framesPresented_) + " ms each on average, the longest " +
                   std::to_string(worstPresentMs_) + " ms");
    rememberPlace();
    session_.reset();  // the app exits while the window still exists
    renderer2d_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // With no subsystem left (the sound system has closed its own), SDL's shared
        // helpers (its D-Bus connection among them) go too.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

bool WindowBackend::open() {
    // The mouse is pointer 0 and fingers are fingers: no synthetic events either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The close button arrives as a window event, which a kiosk answers with the grown-ups'
    // gate; SDL_QUIT then comes only from the system (a signal, logging out) and always quits.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::warning(std::string("window: SDL video cannot start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    const char* asked = std::getenv("PINTALO_WINDOW_PRESENT");
    const bool textureAsked = asked && std::string(asked) == "texture";
    if (!createWindow(textureAsked)) return false;
    setIcon();
    // The window's own surface takes the repainted rectangles as they are, the stage drawn at
    // the window's pixels; when asked to, or where the window has no surface, the stage goes
    // at its own size through a texture that the SDL renderer scales.
    // Unaccelerated, the window surface is the system's own image of the window, and only the
    // rectangles updated travel to the screen (accelerated, SDL would upload and present the
    // whole surface through a texture of its own every time).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    presenting_ = textureAsked ? Presenting::Texture : Presenting::Surface;
    if (presenting_ == Presenting::Surface && !SDL_GetWindowSurface(window_)) {
        log::debug(std::string("window: no window surface: ") + SDL_GetError());
        presenting_ = Presenting::Texture;
    }
    if (presenting_ == Presenting::Texture && !openTexture()) return false;
    log::debug(std::string("window: presenting through the ") +
               (presenting_ == Presenting::Surface ? "window surface" : "renderer's texture"));
    wakeEvent_ = SDL_RegisterEvents(1);
    frameLog_ = FrameLog::fromEnvironment();
    startTicks_ = SDL_GetTicks64();
    startSession();
    return true;
}

bool WindowBackend::createWindow(bool forOpenGL) {
    int w = windowWidth_, h = windowHeight_;
    SDL_Rect usable{};
    const bool knowsUsable = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    const Rect usableArea{double(usable.x), double(usable.y), double(usable.w), double(usable.h)};
    std::optional<WindowPlace> remembered;
    if (options_.sizeFromScreen) {
        // In points for now: the screen's density is known once the window is there.
        const windowgeometry::DefaultSize size = windowgeometry::defaultSize(usableArea, 1);
        w = size.windowWidth;
        h = size.windowHeight;
        remembered = rememberedPlace();
    } else if (knowsUsable) {
        // A window asked for more than the desktop holds opens smaller, of the same shape.
        fitWithin(w, h, usable.w, usable.h);
    }
    const int x = remembered ? remembered->x : int(SDL_WINDOWPOS_CENTERED);
    const int y = remembered ? remembered->y : int(SDL_WINDOWPOS_CENTERED);
    if (remembered) {
        w = remembered->width;
        h = remembered->height;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A window that presents through the SDL renderer from the start is made for OpenGL, so
    // that the accelerated renderer never makes SDL re-create it (a new window for the desktop:
    // another id, and a moved window jumping back). Any other window is made without it: OpenGL
    // would load the system's GL driver (some 55 MB more memory under a software GL) for a
    // window that presents through its own surface; should that surface fail, the software
    // renderer takes the window as it is.
    if (forOpenGL) {
        window_ = SDL_CreateWindow("Pintalo", x, y, w, h, flags | SDL_WINDOW_OPENGL);
        glWindow_ = window_ != nullptr;
    }
    if (!window_) window_ = SDL_CreateWindow("Pintalo", x, y, w, h, flags);
    if (!window_) {
        log::warning(std::string("window: cannot open a window: ") + SDL_GetError());
        return false;
    }
    if (options_.sizeFromScreen) {
        // The stage in device pixels: the screen's pixels per point, as the window has them.
        int pw = 0, ph = 0;
        SDL_GetWindowSizeInPixels(window_, &pw, &ph);
        const double density = w > 0 && pw > 0 ? double(pw) / w : 1;
        const windowgeometry::DefaultSize size = windowgeometry::defaultSize(usableArea, density);
        options_.width = size.stageWidth;
        options_.height = size.stageHeight;
        if (!remembered && (size.windowWidth != w || size.windowHeight != h)) {
            SDL_SetWindowSize(window_, size.windowWidth, size.windowHeight);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        log::debug("window: the stage " + std::to_string(size.stageWidth) + "x" + std::to_string(size.stageHeight) +
                   " from the screen's usable " + std::to_string(usable.w) + "x" + std::to_string(usable.h) + " at " +
                   std::to_string(density) + " pixels a point");
    }
    notePlace();
    if (remembered && remembered->fullscreen && !options_.fullscreen) {
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            log::debug(std::string("window: cannot go full screen again: ") + SDL_GetError());
    }
    return true;
}

std::optional<WindowPlace> WindowBackend::rememberedPlace() const {
    // Read before the app starts (its stores open with it), from a database closed again here.
    std::optional<WindowPlace> place;
    {
        StoreDatabase stores(options_.storageDir);
        place = rememberedplace::read(stores.open(rememberedplace::kStoreName));
    }
    if (!place) return place;
    std::vector<Rect> screens;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) screens.push_back({double(r.x), double(r.y), double(r.w), double(r.h)});
    }
    return windowgeometry::clampToScreens(*place, screens);
}

void WindowBackend::notePlace() {
    if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED))) return;
    SDL_GetWindowPosition(window_, &place_.x, &place_.y);
    SDL_GetWindowSize(window_, &place_.width, &place_.height);
}

void WindowBackend::rememberPlace() {
    if (!window_ || !session_) return;
    WindowPlace place = place_;
    place.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    rememberedplace::write(session_->platform().stores().open(rememberedplace::kStoreName), place);
}

// The app's icon (icon.png among the assets) on the window; without it the system's own.
void WindowBackend::setIcon() {
    const std::string file = (options_.assetsDir / "icon.png").string();
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        log::debug("window: no icon at " + file);
        cairo_surface_destroy(png);
        return;
    }
    const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    const int stride = cairo_image_surface_get_stride(png);
    // Cairo keeps colours multiplied by their alpha; SDL wants them as they are.
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    const unsigned char* data = cairo_image_surface_get_data(png);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x], a = p >> 24;
            auto straight = [a](uint32_t c) { return a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
            pixels[size_t(y) * w + x] =
                (a << 24) | (straight((p >> 16) & 0xFF) << 16) | (straight((p >> 8) & 0xFF) << 8) | straight(p & 0xFF);
        }
    }
    cairo_surface_destroy(png);
    if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
}

void WindowBackend::startSession() {
    renderer2d_ = std::make_unique<Renderer>();
    drawnInto_ = nullptr;
    if (presenting_ == Presenting::Surface) {
        if (SDL_Surface* window = windowSurface())
            renderer2d_->setScale(Letterbox::fit(options_.width, options_.height, window->w, window->h).scale);
    }
    bandsPainted_ = false;
    session_ = std::make_unique<Session>(options_, output_, factory_, [this] { render(); });
    session_->platform().pictures().takeFrom(renderer2d_.get());
    Uint32 wake = wakeEvent_;
    session_->platform().queue().setWakeHook([wake] {
        // SDL_PushEvent may be called from any thread.
        SDL_Event e{};
        e.type = wake;
        SDL_PushEvent(&e);
    });
    fingers_.clear();
    mouseDown_ = false;
    wheelPinch_ = {};
    pendingInput_.clear();
}

double WindowBackend::now() const { return double(SDL_GetTicks64() - startTicks_); }

void WindowBackend::exitApp() {
    rememberPlace();
    if (session_) session_->exit();
}

void WindowBackend::run() { runUntil(INFINITY); }

void WindowBackend::runUntil(double deadlineMs) {
    while (!closed_ && appRunning()) {
        double t = now();
        if (t >= deadlineMs) break;
        std::optional<double> due = session_->loop().nextDue(t);
        if (!pendingInput_.empty() && !session_->loop().wantsFrame()) due = t;
        if (wheelPinch_.active) {
            double end = wheelPinch_.lastNotchMs + kWheelPinchEndMs;
            due = due ? std::min(*due, end) : end;
        }
        double until = std::min(due.value_or(INFINITY), deadlineMs);

        SDL_Event e;
        bool got;
        if (until == INFINITY) {
            got = SDL_WaitEvent(&e) == 1;
        } else {
            double wait = std::ceil(until - t);
            got = wait > 0 ? SDL_WaitEventTimeout(&e, int(std::min(wait, 1e6))) == 1 : SDL_PollEvent(&e) == 1;
        }
        if (got) {
            handle(e);
            while (SDL_PollEvent(&e) == 1) handle(e);
        }
        if (closed_ || !appRunning()) break;
        if (resized_) fitDrawingToWindow();

        t = now();
        if (wheelPinch_.active && t >= wheelPinch_.lastNotchMs + kWheelPinchEndMs) endWheelPinch();
        // What was due when the wait began; what the events just handled made due is seen
        // by the next pass.
        bool timeUp = due && *due <= t;
        bool idle = !session_->loop().wantsFrame();
        if (timeUp || (idle && !pendingInput_.empty())) {
            std::vector<std::function<void()>> input;
            input.swap(pendingInput_);
            turnStart_ = SDL_GetPerformanceCounter();
            turnInputMs_ = 0;
            session_->turn(t, [&] {
                const Uint64 i0 = SDL_GetPerformanceCounter();
                for (auto& step : input) step();
                turnInputMs_ = msBetween(i0, SDL_GetPerformanceCounter());
                nextFrame_.inputMs += turnInputMs_;
            });
            turnStart_ = 0;
        }
    }
    // Closing the window ends the app; a script running in it finds the app gone.
    if (closed_ && appRunning()) session_->exit();
}

void WindowBackend::handle(const SDL_Event& e) {
    if (e.type == wakeEvent_) return;  // the MainQueue has steps: the loop turns for them
    Session* s = session_.get();
    auto later = [this](std::function<void()> step) { pendingInput_.push_back(std::move(step)); };
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            later([s] { s->deactivate(); });
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            later([s] { s->activate(); });
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    later([s] { s->deactivate(); });
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    later([s] { s->activate(); });
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    closeRequested();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    presentWhole();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    notePlace();
                    resized_ = true;
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    notePlace();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            const Uint16 mod = e.key.keysym.mod;
            if (e.key.repeat) break;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) later([s] { s->backKey(); });
            // Ctrl+Q and Alt+F4 close the window as its close button does.
            if ((key == SDLK_q && (mod & KMOD_CTRL)) || (key == SDLK_F4 && (mod & KMOD_ALT))) closeRequested();
            if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mod & KMOD_ALT))) toggleFullscreen();
            break;
        }
        case SDL_KEYUP:
            if ((e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL) && wheelPinch_.active)
                endWheelPinch();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            later([s, p = toStage(e.button.x, e.button.y)] { s->pointerDown(0, p); });
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            later([s, p = toStage(e.motion.x, e.motion.y)] { s->pointerMove(0, p); });
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            later([s, p = toStage(e.button.x, e.button.y)] { s->pointerUp(0, p); });
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            if (SDL_GetModState() & KMOD_CTRL) wheel(e.wheel);
            else scrollWheel(e.wheel);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            int id = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            int ww = windowWidth_, wh = windowHeight_;
            if (window_) SDL_GetWindowSize(window_, &ww, &wh);
            Point p = toStage(e.tfinger.x * ww, e.tfinger.y * wh);
            if (e.type == SDL_FINGERDOWN) later([s, id, p] { s->pointerDown(id, p); });
            if (e.type == SDL_FINGERMOTION) later([s, id, p] { s->pointerMove(id, p); });
            if (e.type == SDL_FINGERUP) {
                later([s, id, p] { s->pointerUp(id, p); });
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        default:
            break;
    }
}

Point WindowBackend::toStage(double wx, double wy) const {
    // Window coordinates (not the renderer's pixels, which differ on dense screens).
    int w = windowWidth_, h = windowHeight_;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::fit(options_.width, options_.height, w, h).toStage({wx, wy});
}

int WindowBackend::fingerPointer(SDL_FingerID finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // Reuse the lowest free id, so pointer ids stay small as fingers come and go.
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, used] : fingers_) taken = taken || used == id;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

void WindowBackend::wheel(const SDL_MouseWheelEvent& e) {
    int notches = e.y;
    if (e.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    if (notches == 0) return;
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    Point centre = toStage(mx, my);
    double factor = std::pow(kWheelNotchFactor, notches);
    Session* s = session_.get();
    TouchMode mode = s->platform().input().touchMode();
    if (mode == TouchMode::None) return;
    if (!wheelPinch_.active) {
        wheelPinch_.active = true;
        wheelPinch_.centre = centre;
        wheelPinch_.radius = 80;
        if (mode == TouchMode::Gesture) {
            pendingInput_.push_back([s, centre] { s->pinchGesture(Event::Phase::Begin, centre, 1); });
        } else {
            // Touch points: two stand-in fingers about the mouse, for the app's own recogniser.
            double r = wheelPinch_.radius;
            pendingInput_.push_back([s, centre, r] {
                s->pointerDown(kWheelFingerA, {centre.x - r, centre.y});
                s->pointerDown(kWheelFingerB, {centre.x + r, centre.y});
            });
        }
    }
    wheelPinch_.lastNotchMs = now();
    Point c = wheelPinch_.centre;
    if (mode == TouchMode::Gesture) {
        pendingInput_.push_back([s, c, factor] { s->pinchGesture(Event::Phase::Change, c, factor); });
    } else {
        wheelPinch_.radius *= factor;
        double r = wheelPinch_.radius;
        pendingInput_.push_back([s, c, r] {
            s->pointerMove(kWheelFingerA, {c.x - r, c.y});
            s->pointerMove(kWheelFingerB, {c.x + r, c.y});
        });
    }
}

void WindowBackend::scrollWheel(const SDL_MouseWheelEvent& e) {
    // preciseX/Y carry a touchpad's fractions of a notch. Up (y > 0) brings the content above
    // into view, as a finger dragging downwards would; right (x > 0) the content to the right.
    double x = e.preciseX, y = e.preciseY;
    if (e.direction == SDL_MOUSEWHEEL_FLIPPED) {
        x = -x;
        y = -y;
    }
    if (x == 0 && y == 0) return;
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    const double notch = kWheelScrollFraction * options_.height;
    Session* s = session_.get();
    pendingInput_.push_back([s, p = toStage(mx, my), d = Point{-x * notch, y * notch}] { s->wheel(p, d); });
}

void WindowBackend::closeRequested() {
    if (!options_.kiosk) {
        closed_ = true;
        return;
    }
    // A kiosk asks the app, which asks the grown-ups' gate; an app that leaves it closes.
    pendingInput_.push_back([this] {
        if (session_ && !session_->closeRequest()) closed_ = true;
    });
}

bool WindowBackend::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowBackend::toggleFullscreen() {
    // A kiosk stays full screen.
    if (!window_ || options_.kiosk) return;
    const bool on = !fullscreen();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log::debug(std::string("window: cannot switch full screen: ") + SDL_GetError());
    else log::debug(on ? "window: full screen" : "window: full screen left");
}

void WindowBackend::endWheelPinch() {
    if (!wheelPinch_.active) return;
    wheelPinch_.active = false;
    Session* s = session_.get();
    Point c = wheelPinch_.centre;
    double r = wheelPinch_.radius;
    if (s->platform().input().touchMode() == TouchMode::Gesture) {
        pendingInput_.push_back([s, c] { s->pinchGesture(Event::Phase::End, c, 1); });
    } else {
        pendingInput_.push_back([s, c, r] {
            s->pointerUp(kWheelFingerB, {c.x + r, c.y});
            s->pointerUp(kWheelFingerA, {c.x - r, c.y});
        });
    }
}

namespace {

// Milliseconds since this process started (to a clock tick), or -1 where that is not known.
double msSinceExec() {
#ifdef __linux__
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1;
    char buffer[1024] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    const char* p = std::strrchr(buffer, ')');  // the command name may hold spaces
    if (!p || n == 0) return -1;
    // Field 22 (starttime) is the 20th after the name.
    unsigned long long start = 0;
    for (int field = 0; field < 20 && p; ++field) p = std::strchr(p + 1, ' ');
    if (!p || std::sscanf(p + 1, "%llu", &start) != 1) return -1;
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (boot.tv_sec + boot.tv_nsec * 1e-9 - double(start) / ticks) * 1000.0;
#else
    return -1;
#endif
}

}  // namespace

bool WindowBackend::openTexture() {
    // Only a window made for OpenGL takes the accelerated renderer without being re-created.
    if (glWindow_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        log::warning(std::string("window: no SDL renderer: ") + SDL_GetError());
        return false;
    }
    // The stage is scaled into the window smoothly.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Cairo's ARGB32 is a native-endian 32-bit word, which SDL calls ARGB8888.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, options_.width,
                                 options_.height);
    if (!texture_) {
        log::warning(std::string("window: no screen texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    return true;
}

double WindowBackend::drawingScale() const { return renderer2d_ ? renderer2d_->scale() : 1; }

void WindowBackend::fitDrawingToWindow() {
    resized_ = false;
    bandsPainted_ = false;
    if (presenting_ == Presenting::Surface && renderer2d_ && session_) {
        // The surface SDL makes anew for the window's new size.
        if (SDL_Surface* window = windowSurface()) {
            const double scale = Letterbox::fit(options_.width, options_.height, window->w, window->h).scale;
            renderer2d_->setScale(scale);
            // A new surface: everything again, into it, at once (the next event may be a while).
            drawnInto_ = nullptr;
            renderer2d_->invalidateAll();
            render();
            return;
        }
    }
    presentWhole();
}

void WindowBackend::switchToTexture() {
    // From then on the stage is drawn at its own size and the SDL renderer scales it.
    log::debug("window: no window surface; presenting through the renderer's texture");
    presenting_ = Presenting::Texture;
    drawnInto_ = nullptr;
    if (renderer2d_) renderer2d_->drawIntoOwnImage();
    if (!openTexture()) return;
    if (renderer2d_) renderer2d_->setScale(1);
    if (session_) session_->platform().stage().requestRender();
}

SDL_Surface* WindowBackend::windowSurface() {
    if (renderer2d_) renderer2d_->waitForLoans();
    return SDL_GetWindowSurface(window_);
}

SDL_Rect WindowBackend::stagePlaceOn(const SDL_Surface& window, int width, int height) {
    return {int(std::floor((window.w - width) / 2.0)), int(std::floor((window.h - height) / 2.0)), width, height};
}

void WindowBackend::drawIntoWindowSurface() {
    SDL_Surface* window = windowSurface();
    if (!window) return;  // presenting finds it missing and turns to the texture
    const double scale = drawingScale();
    const SDL_Rect place = stagePlaceOn(*window, Renderer::scaledSide(options_.width, scale),
                                        Renderer::scaledSide(options_.height, scale));
    unsigned char* at = static_cast<unsigned char*>(window->pixels) + place.y * window->pitch + place.x * 4;
    const Image& frame = renderer2d_->frame();
    if (drawnInto_ == at && frame.width() == place.w && frame.height() == place.h) return;  // as it is
    // Cairo's ARGB32 is the 32-bit XRGB of X11's and Wayland's surfaces; anything else is
    // drawn in an image of the renderer's own and copied.
    const SDL_PixelFormat& f = *window->format;
    const bool sameLayout = f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000 && f.Gmask == 0x0000FF00 && f.Bmask == 0x000000FF;
    const bool inside = place.x >= 0 && place.y >= 0 && place.x + place.w <= window->w && place.y + place.h <= window->h;
    Image target = sameLayout && inside ? Image::over(at, place.w, place.h, window->pitch) : Image();
    if (target.empty()) {
        if (drawnInto_) renderer2d_->drawIntoOwnImage();
        drawnInto_ = nullptr;
        return;
    }
    drawnInto_ = at;
    renderer2d_->drawInto(std::move(target));
    bandsPainted_ = false;
}

void WindowBackend::render() {
    Stage& stage = session_->platform().stage();
    if (presenting_ == Presenting::Surface) drawIntoWindowSurface();
    const Uint64 r0 = SDL_GetPerformanceCounter();
    std::vector<Rect> damaged = renderer2d_->render(stage);
    if (damaged.empty()) return;
    const Uint64 t0 = SDL_GetPerformanceCounter();
    present(damaged);
    const Uint64 t1 = SDL_GetPerformanceCounter();
    const double ms = msBetween(t0, t1);
    presentMs_ += ms;
    worstPresentMs_ = std::max(worstPresentMs_, ms);
    if (frameLog_) {
        FrameTimes& f = nextFrame_;
        f.atMs = now();
        f.turnMs = turnStart_ ? std::max(0.0, msBetween(turnStart_, r0) - turnInputMs_) : 0;
        f.renderMs = msBetween(r0, t0);
        f.presentMs = ms;
        f.stats = renderer2d_->lastStats();
        f.screens = f.stats.damagedArea / (double(options_.width) * options_.height);
        frameLog_->write(f);
        f = {};
    }
    if (framesPresented_ == 1) {
        std::string since = std::to_string(now()) + " ms after the window opened";
        if (const double exec = msSinceExec(); exec >= 0) since += ", " + std::to_string(exec) + " ms after the program started";
        log::debug("window: first frame presented " + since);
    }
}

void WindowBackend::present(const std::vector<Rect>& damaged) {
    if (presenting_ == Presenting::Surface) {
        // A new background colour reaches the bands beside the stage too.
        if (session_ && session_->platform().stage().background().rgb() != bandsColour_) bandsPainted_ = false;
        if (presentSurface(bandsPainted_ ? &damaged : nullptr)) return;
        switchToTexture();
    }
    if (!texture_) return;
    // Only the repainted rectangles travel to the texture, of the stage's own size.
    const Image& image = renderer2d_->frame();
    if (image.width() != options_.width || image.height() != options_.height) return;  // drawn again for it
    const unsigned char* pixels = image.data();
    const int stride = image.stride();
    for (const Rect& r : damaged) {
        Rect c = r.intersected(Rect{0, 0, double(image.width()), double(image.height())});
        if (c.isEmpty()) continue;
        SDL_Rect area{int(c.x), int(c.y), int(c.width), int(c.height)};
        SDL_UpdateTexture(texture_, &area, pixels + area.y * stride + area.x * 4, stride);
    }
    presentTexture();
}

bool WindowBackend::presentSurface(const std::vector<Rect>* damaged) {
    SDL_Surface* window = windowSurface();
    if (!window) {
        log::debug(std::string("window: no window surface: ") + SDL_GetError());
        return false;
    }
    if (!renderer2d_ || renderer2d_->frame().empty()) return false;
    Image& image = renderer2d_->frame();
    // Drawn straight into the window's pixels, or else copied there from the frame.
    const bool direct = drawnInto_ && image.data() == drawnInto_;
    SDL_Surface* stage = direct ? nullptr
                                : SDL_CreateRGBSurfaceWithFormatFrom(image.data(), image.width(), image.height(), 32,
                                                                     image.stride(), SDL_PIXELFORMAT_ARGB8888);
    if (!direct && !stage) return false;
    if (stage) SDL_SetSurfaceBlendMode(stage, SDL_BLENDMODE_NONE);
    const SDL_Rect place = stagePlaceOn(*window, image.width(), image.height());
    const int ox = place.x, oy = place.y;
    bool ok = true;
    std::vector<SDL_Rect> rects;
    if (damaged) {
        for (const Rect& r : *damaged) {
            Rect c = r.intersected(Rect{0, 0, double(image.width()), double(image.height())});
            if (!c.isEmpty()) rects.push_back({int(c.x), int(c.y), int(c.width), int(c.height)});
        }
    } else {
        rects.push_back({0, 0, image.width(), image.height()});
        // The bands beside (or above and below) the stage show the app's background.
        const uint32_t bg = session_ ? session_->platform().stage().background().rgb() : 0xFFFFFF;
        const Uint32 colour = SDL_MapRGB(window->format, Uint8(bg >> 16), Uint8(bg >> 8), Uint8(bg));
        // Around the stage only (above, below, left and right of it): the stage is there.
        const int w = image.width(), h = image.height();
        const SDL_Rect bands[] = {{0, 0, window->w, oy},
                                  {0, oy + h, window->w, window->h - oy - h},
                                  {0, oy, ox, h},
                                  {ox + w, oy, window->w - ox - w, h}};
        for (const SDL_Rect& band : bands)
            if (band.w > 0 && band.h > 0) ok = ok && SDL_FillRect(window, &band, colour) == 0;
    }
    std::vector<SDL_Rect> onWindow;
    for (SDL_Rect r : rects) {
        SDL_Rect at{r.x + ox, r.y + oy, r.w, r.h};
        if (stage) ok = ok && SDL_BlitSurface(stage, &r, window, &at) == 0;
        onWindow.push_back({r.x + ox, r.y + oy, r.w, r.h});
    }
    if (!damaged) onWindow = {{0, 0, window->w, window->h}};
    if (stage) SDL_FreeSurface(stage);
    // Only the changed rectangles travel to the screen.
    ok = ok && SDL_UpdateWindowSurfaceRects(window_, onWindow.data(), int(onWindow.size())) == 0;
    if (!ok) log::debug(std::string("window: the window surface failed: ") + SDL_GetError());
    if (ok) ++framesPresented_;
    if (ok && !damaged) {
        bandsPainted_ = true;
        bandsColour_ = session_ ? session_->platform().stage().background().rgb() : 0xFFFFFF;
    }
    return ok;
}

void WindowBackend::presentWhole() {
    if (!renderer2d_ || renderer2d_->frame().empty()) return;  // nothing drawn yet
    if (presenting_ == Presenting::Surface) {
        if (presentSurface(nullptr)) return;
        switchToTexture();
    }
    presentTexture();
}

void WindowBackend::presentTexture() {
    if (!renderer_ || !texture_) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    Letterbox box = Letterbox::fit(options_.width, options_.height, w, h);
    // The bands beside (or above and below) the stage show the app's background.
    uint32_t bg = session_ ? session_->platform().stage().background().rgb() : 0xFFFFFF;
    SDL_SetRenderDrawColor(renderer_, Uint8(bg >> 16), Uint8(bg >> 8), Uint8(bg), 255);
    SDL_RenderClear(renderer_);
    SDL_Rect dest{int(box.x), int(box.y), int(std::lround(box.width)), int(std::lround(box.height))};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
    ++framesPresented_;
}

template <class F>
void WindowBackend::timedInput(F handle) {
    const Uint64 t0 = SDL_GetPerformanceCounter();
    handle();
    nextFrame_.inputMs += msBetween(t0, SDL_GetPerformanceCounter());
}

void WindowBackend::press(int id, Point p) {
    if (session_) timedInput([&] { session_->pointerDown(id, p); });
}
void WindowBackend::move(int id, Point p) {
    if (session_) timedInput([&] { session_->pointerMove(id, p); });
}
void WindowBackend::release(int id, Point p) {
    if (session_) timedInput([&] { session_->pointerUp(id, p); });
}
void WindowBackend::backKey() {
    if (session_) timedInput([&] { session_->backKey(); });
}
void WindowBackend::activate() {
    if (session_) timedInput([&] { session_->activate(); });
}
void WindowBackend::deactivate() {
    if (session_) timedInput([&] { session_->deactivate(); });
}

void WindowBackend::frame() { runUntil(AppLoop::nextFrameAfter(now())); }

void WindowBackend::pass(double ms) { runUntil(now() + ms); }

void WindowBackend::restart() {
    log::debug("window: restarting the app on the same storage");
    session_.reset();
    startSession();
    session_->platform().stage().requestRender();
}

bool WindowBackend::shot(const std::string& file, std::string& why) {
    render();
    if (renderer2d_->writePng(file)) return true;
    why = "cannot write " + file;
    return false;
}

}  // namespace pintalo
