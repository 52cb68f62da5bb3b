#pragma once
// The gradients of one SVG document, resolved into paints for the shapes that use them:
// attributes and stops inherited along href links, object-bounding-box and user-space units,
// gradient transforms.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "platform/display/Graphics.h"

namespace pintalo {

class PackageDiagnostics;

class GradientTable {
public:
    GradientTable(PackageDiagnostics& diagnostics, Rect viewport);

    // Makes a gradient element known under its id.
    void add(const std::string& id, pugi::xml_node element);
    bool has(const std::string& id) const { return elements_.count(id) != 0; }

    // The paint of gradient `id` on a shape whose geometry box (in its own coordinates) is
    // `box`, drawn through `toDrawing`. Colours are multiplied by `opacity`. Nothing when the
    // gradient has no stops or the box is flat while the gradient is relative to it.
    std::optional<Paint> paint(const std::string& id, double opacity, const Rect& box, const Matrix& toDrawing);

private:
    struct Resolved {
        bool radial = false;
        bool userSpace = false;
        Matrix transform;
        Paint::Spread spread = Paint::Spread::Pad;
        std::vector<GradientStop> stops;
        std::map<std::string, std::string> coords;  // x1, y1, x2, y2, cx, cy, r, fx, fy as written
    };
    const Resolved* resolve(const std::string& id, int depth);
    double coordinate(const Resolved& g, const char* name, const char* fallback, int axis) const;

    PackageDiagnostics& diagnostics_;
    Rect viewport_;
    std::map<std::string, pugi::xml_node> elements_;
    std::map<std::string, std::unique_ptr<Resolved>> resolved_;
};

}  // namespace pintalo
