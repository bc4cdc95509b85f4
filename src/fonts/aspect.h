#pragma once

// The letterbox: a fixed virtual screen (the game's 1024 x 768) shown whole
// and undistorted in a display of another size. One uniform scale for both
// axes, the requested area centred, the rest of the screen a border.
//
// It works on the platform's drawing state (virtual resolution, origin,
// viewport, clear colour, virtual mouse). After SetAspectResolution all
// drawing uses 0..width and 0..height for the requested area; the platform
// adds the origin and scales.
//
// Modes are bit sets; 0 is plain stretching (no letterbox):
//   1  clear the border once in the border colour and clip to the area
//   2  letterbox without border clearing (no effect of its own)
//   4  whole-number scale (at least 1) and a whole-pixel origin
// Passing 1 to SetAspectResolution keeps the stored mode, so a stored mode of
// exactly 1 never arises. The game passes 3.

void SetAspectResolution(float width, float height, int mode);
// SetAspectResolution with the stored requested size and a new mode.
void SwitchAspectMode(int mode);
// Takes effect at the next border clearing.
void SetAspectColor(int red, int green, int blue);
// With bit 1 in the stored mode, clears the whole screen in the border colour
// and clips to the area again; then clears the viewport in the clear colour.
void AspectCls();

// The drawing origin relative to the requested area.
void SetAspectOrigin(float x, float y);
void GetAspectOrigin(float& x, float& y);
// x and y are absolute virtual coordinates; the rectangle is clipped to the
// requested area. The getter gives x and y relative to the area.
void SetAspectViewport(int x, int y, int w, int h);
void GetAspectViewport(int& x, int& y, int& w, int& h);

// The virtual mouse relative to the requested area.
float AspectMouseX();
float AspectMouseY();
void MoveAspectMouse(float x, float y);

// The requested size.
float AspectResolutionWidth();
float AspectResolutionHeight();
