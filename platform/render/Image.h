#pragma once
// A picture in device pixels: premultiplied ARGB32 held in a Cairo image surface.

#include <cairo.h>

#include <cstdint>
#include <string>

#include "platform/display/Color.h"

namespace pintalo {

class Image {
public:
    Image() = default;
    Image(int width, int height);  // transparent black
    // An image over pixels it does not own (premultiplied ARGB32 rows `stride` bytes apart),
    // which must outlive it: a window's own pixels, drawn into directly. Empty when Cairo
    // cannot take them.
    static Image over(unsigned char* pixels, int width, int height, int stride);
    ~Image();
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Another image with the same pixels (empty when this one is, or memory runs out).
    Image copy() const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return !surface_; }
    cairo_surface_t* surface() const { return surface_; }

    // Raw access; call markDirty() after writing through data().
    unsigned char* data();
    const unsigned char* data() const;
    int stride() const;
    void markDirty();

    // 0xAARRGGBB, premultiplied, as stored; 0 outside the image.
    uint32_t pixel(int x, int y) const;
    // The colour at a pixel with the alpha divided out.
    Color colorAt(int x, int y) const;
    // Writes a PNG; false (and one log line) when the file cannot be written.
    bool writePng(const std::string& path) const;
    // Reads a PNG into a new image; empty when it cannot be read.
    static Image readPng(const std::string& path);

    // Largest difference of any channel between two images of the same size (-1 when the
    // sizes differ), and how many pixels differ by more than `tolerance`.
    static int maxChannelDifference(const Image& a, const Image& b);
    static long countDifferentPixels(const Image& a, const Image& b, int tolerance);

private:
    explicit Image(cairo_surface_t* adopt);

    cairo_surface_t* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace pintalo
