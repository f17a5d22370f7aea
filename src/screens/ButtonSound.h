#pragma once

namespace blockshot {

// The click every screen button and toggle plays first, at the global volume (silent while
// sound is off, but still played so the carriers and the cap behave the same).
void PlayButtonSound();

}  // namespace blockshot
