#pragma once
// Small guards for cairo's paired calls, so that no return path forgets the second half:
// a saved drawing state is restored, a drawing context is destroyed.

#include <cairo.h>

namespace pintalo {

// Saves the context's state now and restores it when the guard goes.
class CairoStateSaver {
public:
    explicit CairoStateSaver(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~CairoStateSaver() { cairo_restore(cr_); }
    CairoStateSaver(const CairoStateSaver&) = delete;
    CairoStateSaver& operator=(const CairoStateSaver&) = delete;

private:
    cairo_t* cr_;
};

// A drawing context on a surface, destroyed with the guard.
class CairoContext {
public:
    explicit CairoContext(cairo_surface_t* surface) : cr_(cairo_create(surface)) {}
    ~CairoContext() { cairo_destroy(cr_); }
    CairoContext(const CairoContext&) = delete;
    CairoContext& operator=(const CairoContext&) = delete;

    cairo_t* get() const { return cr_; }

private:
    cairo_t* cr_;
};

}  // namespace pintalo
