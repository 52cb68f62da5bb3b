#pragma once
// Small operations on the items the frame puts on the stage: showing and removing them by
// their handles, and placing a drawn item by its box rather than by its reference point.

#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class DisplayObject;
struct ScreenMetrics;

// Nothing happens to an item that is gone or has no parent.
void setShown(const WeakHandle<DisplayObject>& item, bool shown);
void removeFromParent(DisplayObject* item);
// Moves the item so that its drawn box's left and top edges are at (left, top) in its
// parent; the chrome symbols have their reference point at their centre.
void placeBox(DisplayObject& item, double left, double top);
// Moves the item so that its drawn box is centred on the screen.
void centreOnScreen(DisplayObject& item, const ScreenMetrics& screen);
// The centre of the item's drawn box, in stage coordinates.
Point stageCentreOf(const DisplayObject& item);

}  // namespace pintalo
