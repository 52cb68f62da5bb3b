/*
 * Shows, removes and places display items. Placing measures the drawn box and shifts the position
 * by the gap between wanted and present edges, so the reference point may lie anywhere in the
 * item.
 */
#include "frame/StageItems.h"

#include "frame/ScreenMetrics.h"
#include "platform/display/Container.h"

namespace pintalo {

namespace {

Rect drawnBox(const DisplayObject& item) {
    return item.parent() ? item.getBounds(item.parent()) : item.boundsUnder(item.localMatrix());
}

}  // namespace

void setShown(const WeakHandle<DisplayObject>& item, bool shown) {
    if (item) item->setVisible(shown);
}

void removeFromParent(DisplayObject* item) {
    if (item && item->parent()) item->parent()->removeChild(*item);
}

void placeBox(DisplayObject& item, double left, double top) {
    Rect b = drawnBox(item);
    // With x 50 and a box starting at 30, left 10 gives 50 + 10 - 30 = 30.
    item.setPosition(item.x() + left - b.x, item.y() + top - b.y);
}

void centreOnScreen(DisplayObject& item, const ScreenMetrics& screen) {
    Rect b = drawnBox(item);
    item.setPosition(item.x() + (screen.width - b.width) / 2 - b.x, item.y() + (screen.height - b.height) / 2 - b.y);
}

Point stageCentreOf(const DisplayObject& item) {
    const Rect b = item.getBounds(nullptr);
    return b.centre();
}

}  // namespace pintalo
