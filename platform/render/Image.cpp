/*
 * Owns one Cairo image surface per object and gives direct access to its pixels, with a null
 * surface standing for the empty image that a failure leaves. Direct reads go through data(),
 * which flushes Cairo's pending drawing first; code that writes there calls markDirty()
 * afterwards, as copy() does. The two comparisons share one walk over pixel pairs and report -1
 * when it cannot be made.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/log/Log.h"
#include "platform/render/CairoGuards.h"

namespace pintalo {

Image::Image(int width, int height) {
    // Sizes below 1 become 1, so Image(0, -5) is a 1x1 image and not an empty one.
    width = std::max(width, 1);
    height = std::max(height, 1);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        log::debug("render: cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " image");
        // Cairo reports failure with a surface in an error state, not with null, so it is released
        // like any other. The size stays 0 by 0, in step with empty().
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return;
    }
    width_ = width;
    height_ = height;
}

// Takes over the caller's reference without adding one: the caller must not destroy the surface
// afterwards, and must have checked its status.
Image::Image(cairo_surface_t* adopt) : surface_(adopt) {
    width_ = cairo_image_surface_get_width(adopt);
    height_ = cairo_image_surface_get_height(adopt);
}

Image::~Image() {
    if (surface_) cairo_surface_destroy(surface_);
}

Image::Image(Image&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

Image& Image::operator=(Image&& other) noexcept {
    // Without this test a self-move would destroy the surface and then keep the pointer to it.
    if (this != &other) {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
    }
    return *this;
}

Image Image::over(unsigned char* pixels, int width, int height, int stride) {
    // A pixel takes 4 bytes, so a width of 100 needs a stride of at least 400. A stride that Cairo
    // itself does not accept shows up in the status below.
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4) return {};
    cairo_surface_t* s = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return {};
    }
    return Image(s);
}

Image Image::copy() const {
    if (!surface_) return {};
    Image out(width_, height_);
    if (out.empty()) return out;
    const unsigned char* from = data();
    unsigned char* to = out.data();
    // The strides can differ, since over() takes whatever its caller uses. Rows are therefore
    // copied one at a time, width * 4 bytes each, leaving any padding alone.
    const int bytes = stride(), into = out.stride();
    for (int y = 0; y < height_; ++y)
        std::memcpy(to + static_cast<size_t>(y) * into, from + static_cast<size_t>(y) * bytes, static_cast<size_t>(width_) * 4);
    out.markDirty();
    return out;
}

unsigned char* Image::data() {
    if (!surface_) return nullptr;
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

const unsigned char* Image::data() const {
    if (!surface_) return nullptr;
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

int Image::stride() const { return surface_ ? cairo_image_surface_get_stride(surface_) : 0; }

void Image::markDirty() {
    if (surface_) cairo_surface_mark_dirty(surface_);
}

uint32_t Image::pixel(int x, int y) const {
    // Checked before the address is worked out, so callers may probe outside the image; the 0 they
    // get looks the same as a transparent pixel.
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const unsigned char* row = data() + static_cast<size_t>(y) * stride();
    return reinterpret_cast<const uint32_t*>(row)[x];
}

Color Image::colorAt(int x, int y) const {
    uint32_t p = pixel(x, y);
    double a = ((p >> 24) & 0xFF) / 255.0;
    // A fully transparent pixel has no colour to recover, and dividing by its alpha would divide
    // by zero.
    if (a <= 0) return {0, 0, 0, 0};
    // For 0x80400000 alpha is 128/255, about 0.5, and red is 64/255 divided by that, 0.5. The cap
    // holds a channel stored larger than its alpha to 1.
    auto ch = [&](int shift) { return std::min(1.0, ((p >> shift) & 0xFF) / 255.0 / a); };
    return {ch(16), ch(8), ch(0), a};
}

bool Image::writePng(const std::string& path) const {
    if (!surface_) {
        log::debug("render: no image to write to " + path);
        return false;
    }
    cairo_surface_flush(surface_);
    cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        log::debug("render: cannot write " + path + ": " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

Image Image::readPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        log::debug("render: cannot read PNG " + path);
        cairo_surface_destroy(s);
        return Image();
    }
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        // Normalise opaque (RGB24) files to ARGB32 so pixels compare like with like.
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        {
            CairoContext context(argb);
            cairo_set_source_surface(context.get(), s, 0, 0);
            // SOURCE replaces the target's pixels instead of blending with them; a source without
            // alpha arrives as opaque.
            cairo_set_operator(context.get(), CAIRO_OPERATOR_SOURCE);
            cairo_paint(context.get());
        }
        cairo_surface_destroy(s);
        s = argb;
    }
    return Image(s);
}

namespace {
// Calls `f(p, q)` for each pair of pixels; false when the images cannot be compared.
template <class F>
bool eachPair(const Image& a, const Image& b, F f) {
    // Two empty images are not comparable either, so comparing them gives -1 and not 0.
    if (a.width() != b.width() || a.height() != b.height() || a.empty() || b.empty()) return false;
    const unsigned char* da = a.data();
    const unsigned char* db = b.data();
    for (int y = 0; y < a.height(); ++y) {
        // Each image steps by its own stride, as equal widths do not mean equal strides.
        auto* ra = reinterpret_cast<const uint32_t*>(da + static_cast<size_t>(y) * a.stride());
        auto* rb = reinterpret_cast<const uint32_t*>(db + static_cast<size_t>(y) * b.stride());
        for (int x = 0; x < a.width(); ++x) f(ra[x], rb[x]);
    }
    return true;
}

// The widest gap among the four bytes, alpha included: 0xFF102030 against 0xFF152030 gives 5. The
// bytes are widened to int first so that the subtraction can go negative.
int channelDifference(uint32_t p, uint32_t q) {
    int worst = 0;
    for (int s = 0; s < 32; s += 8)
        worst = std::max(worst, std::abs(static_cast<int>((p >> s) & 0xFF) - static_cast<int>((q >> s) & 0xFF)));
    return worst;
}
}  // namespace

int Image::maxChannelDifference(const Image& a, const Image& b) {
    int worst = 0;
    bool ok = eachPair(a, b, [&](uint32_t p, uint32_t q) { worst = std::max(worst, channelDifference(p, q)); });
    return ok ? worst : -1;
}

long Image::countDifferentPixels(const Image& a, const Image& b, int tolerance) {
    long n = 0;
    // The comparison adds 1 or 0. It is strict: a difference of 5 under a tolerance of 5 is not
    // counted.
    bool ok = eachPair(a, b, [&](uint32_t p, uint32_t q) { n += channelDifference(p, q) > tolerance; });
    return ok ? n : -1;
}

}  // namespace pintalo
