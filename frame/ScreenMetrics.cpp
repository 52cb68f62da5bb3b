/*
 * Reduces what the device or the stage reports to one portrait-ordered size, and scales drawn
 * items to a fraction of it. measure picks the source by platform and passes the pair through
 * portrait, so the two fitting functions work the same however the device is held. They change the
 * item's size and leave its position alone.
 */
#include "frame/ScreenMetrics.h"

#include <algorithm>

#include "platform/backend/DeviceInfo.h"
#include "platform/display/Stage.h"

namespace pintalo {

ScreenMetrics ScreenMetrics::portrait(double a, double b) { return {std::min(a, b), std::max(a, b)}; }

ScreenMetrics ScreenMetrics::measure(DeviceInfo& device, const Stage& stage) {
    switch (device.platform()) {
        case DevicePlatform::Ios: {
            ScreenSize s = device.screenResolution();
            return portrait(s.width, s.height);
        }
        case DevicePlatform::Android: {
            // Full screen first: the immersive size is the screen without its system bars.
            if (auto immersive = device.immersiveSize()) return portrait(immersive->width, immersive->height);
            ScreenSize s = device.screenResolution();
            return portrait(s.width, s.height);
        }
        case DevicePlatform::Desktop:
            break;
    }
    // Reached by the desktop case and by a platform value that matches no case.
    return portrait(stage.stageWidth(), stage.stageHeight());
}

void scalingwidth(DisplayObject& item, double fraction, const ScreenMetrics& screen) {
    // Both sizes are read before either is set, so the ratio is that of the unscaled item: 200 x
    // 100 fitted to 0.5 of a 1000-wide screen becomes 500 x 250.
    double oldWidth = item.width(), oldHeight = item.height();
    if (oldWidth <= 0) return;
    double newWidth = fraction * screen.width;
    item.setWidth(newWidth);
    item.setHeight(newWidth * oldHeight / oldWidth);
}

void scalingheight(DisplayObject& item, double fraction, const ScreenMetrics& screen) {
    double oldWidth = item.width(), oldHeight = item.height();
    if (oldHeight <= 0) return;
    double newHeight = fraction * screen.height;
    item.setHeight(newHeight);
    item.setWidth(newHeight * oldWidth / oldHeight);
}

}  // namespace pintalo
