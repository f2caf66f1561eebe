#pragma once
// The key codes that curses can give the terminal's keys.

// The highest: curses numbers the extended key strings of the terminal's
// description behind KEY_MAX, one code for each of its extended string
// capabilities, so no key code lies beyond their count. Asking curses for
// the keys of every code up to here, and no further, finds them all.
int HighestKeyCode();
