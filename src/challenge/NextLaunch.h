#pragma once

namespace blockshot {

// What the player asked to play next when a launch ends on its own: the desktop starts it in
// the same process, the web page loads it.
enum class NextLaunch { None, Daily, Main };

// Asks for `next` (the web page navigates at once; elsewhere `pending` is set for the loop).
void RequestLaunch(NextLaunch next, NextLaunch& pending);

}  // namespace blockshot
