#pragma once
// Which drawn object is the button a press lands on, by the names every activity's package
// uses: the chrome (`btnBack`, `btnMusic`, `btnSfx`, `btnReset`, `btnHome`), the overlay's
// `backBtn`, `replayBtn`, `nextBtn` (`backBtnComplete`), the tutorials' `prev`, `next1`,
// `next2`, `okStart`, `stopTut`, the reset cover's `yes` and `no`, and the chooser's model
// buttons (`level` N, `_` N). The press feedback sinks that object while the finger is down.

#include <string>
#include <vector>

namespace pintalo {

class DisplayObject;

// The nearest of the target and its ancestors that is a button, or null. `moreButtons`
// names other buttons of the screen (the menu's tiles), found below the stage's own children.
DisplayObject* pressableButton(DisplayObject& target, const std::vector<std::string>& moreButtons = {});

}  // namespace pintalo
