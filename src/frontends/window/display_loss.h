// A window whose display goes away (the X server quits, a forwarded
// display's SSH connection breaks): Xlib would print a line of its own and
// exit(1) from inside the next call that touches the display. The game says
// it in its own words instead, and ends with the documented exit code.
#pragma once

namespace matka {

// The exit code of a game whose display went away: its output can no longer
// be shown, as with standard output that can no longer be written.
inline constexpr int EXIT_DISPLAY_GONE = 1;

// Once the window is open: with SDL's X11 driver, the loss of the display
// ends the program with one line on standard error, "matka: the window's
// display (NAME) went away; the game ended", and EXIT_DISPLAY_GONE. Other
// drivers are left as they are.
void end_when_display_goes();

}  // namespace matka
