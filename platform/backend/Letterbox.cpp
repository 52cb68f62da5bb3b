#include "platform/backend/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace pintalo {

Letterbox Letterbox::fit(int stageW, int stageH, int windowW, int windowH) {
    Letterbox b;
    if (stageW <= 0 || stageH <= 0 || windowW <= 0 || windowH <= 0) return b;
    b.scale = std::min(double(windowW) / stageW, double(windowH) / stageH);
    b.width = stageW * b.scale;
    b.height = stageH * b.scale;
    // Whole pixels, so the picture is not smeared across a half pixel at its edges.
    b.x = std::floor((windowW - b.width) / 2);
    b.y = std::floor((windowH - b.height) / 2);
    return b;
}

void fitWithin(int& w, int& h, int maxW, int maxH) {
    if (w <= 0 || h <= 0 || maxW <= 0 || maxH <= 0) return;
    double s = std::min({1.0, double(maxW) / w, double(maxH) / h});
    w = std::max(1, int(std::floor(w * s)));
    h = std::max(1, int(std::floor(h * s)));
}

}  // namespace pintalo
