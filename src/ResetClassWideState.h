#pragma once

namespace blockshot {

// Puts every class-wide value of the game back as a fresh launch has it: the shooter's and
// the bullets' suit and walls, the bullet speed, the formatter's buffer, the sound volume,
// the unlock tips' subject, the crumple zone, the ad wrapper's flags and the event buses'
// listeners. The single instances clear themselves when their objects go. Call it between
// games in one process (tests, fuzzers), never while a scene is running.
void ResetClassWideState();

}  // namespace blockshot
