#pragma once
// Finds display objects by the driver's paths: instance names joined by "/", each a
// descendant of the one before, searched from the stage. Among several matches the topmost
// visible one wins (the one drawn last); an object is visible when it and all its ancestors
// are visible with an alpha above 0.

#include <string>
#include <vector>

#include "platform/display/Geometry.h"

namespace pintalo {

class DisplayObject;
class Stage;

namespace objectpath {

// The path's names; empty when the path is malformed (empty, or with an empty name).
std::vector<std::string> split(const std::string& path);

// Every object matching the path, in drawing order (bottom first), each once.
std::vector<DisplayObject*> findAll(Stage& stage, const std::string& path);

// The topmost visible match, or null when no match is visible.
DisplayObject* findVisible(Stage& stage, const std::string& path);

// The topmost visible match, else the topmost match of all, else null.
DisplayObject* find(Stage& stage, const std::string& path);

bool isVisibleOnScreen(const DisplayObject& object);

// The part of the object's screen bounds that can be seen: inside the stage and inside the
// clip rectangles (scroll view ports) of the object and its ancestors. Empty when none.
Rect visibleScreenPart(const DisplayObject& object, const Stage& stage);

}  // namespace objectpath
}  // namespace pintalo
