#pragma once

// The frame factor: the milliseconds of the last frame divided by 1000/60, so
// 1.0 is one frame at 60 Hz. Written once per frame by the frame timer (the
// shell's deltaUpdate); every animated value multiplies its rate by it. It is
// 0 until the first update and is never clamped.
extern float delta;
