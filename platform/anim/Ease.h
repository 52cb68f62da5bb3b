#pragma once
// Easing curves: progress in time (0 to 1) to progress in value. Each starts at 0 and ends at 1;
// BackOut overshoots on the way and BounceOut is the classic four-arc bounce.

namespace pintalo {

enum class Ease { Linear, SineOut, QuadOut, BounceOut, SineInOut, QuadIn, BackOut };

// `t` outside [0, 1] (or not a number) is clamped first.
double ease(Ease e, double t);

}  // namespace pintalo
