#pragma once
// Screen size in device pixels after portrait normalisation (`_width` <= `_height`), and the
// two fitting operations every screen uses to size drawn items.

namespace pintalo {

class DeviceInfo;
class DisplayObject;
class Stage;

struct ScreenMetrics {
    double width = 0;   // `_width`: the smaller of the device's two numbers
    double height = 0;  // `_height`: the larger

    // iOS: the screen resolution. Android: the immersive size when there is one (full screen
    // is asked for first), else the screen resolution. Elsewhere: the stage's own size.
    static ScreenMetrics measure(DeviceInfo& device, const Stage& stage);
    // Portrait normalisation of a pair in any order.
    static ScreenMetrics portrait(double a, double b);
};

// Width := fraction x screen width, height kept in proportion.
void scalingwidth(DisplayObject& item, double fraction, const ScreenMetrics& screen);
// Height := fraction x screen height, width kept in proportion.
void scalingheight(DisplayObject& item, double fraction, const ScreenMetrics& screen);

}  // namespace pintalo
