#pragma once

namespace Korvane {

/// Puts the joystick's canvas under the window manager's camera, behind every window layer.
/// An overlay canvas draws — and takes presses — above all camera canvases, so the joystick
/// area would swallow taps on the pre-start window's buttons, which it shares the screen with.
/// Idempotent; does nothing before the window manager has its camera.
void PlaceTouchCanvasUnderWindows();

}  // namespace Korvane
