#pragma once
#include <memory>
#include <string>

#include "challenge/BoardClient.h"
#include "desktop/DesktopSettings.h"

namespace blockshot {

// Where the game finds its daily board, decided here and nowhere else: the command line's
// --board, else settings.json's "board". None of them: no board, and the challenge plays the
// same without one. A board address that cannot be used is no board either, with `problem`
// saying why. The settings also say how long to wait for an answer and, for a board with a
// certificate of its own, which certificates to trust.
std::unique_ptr<BoardClient> ConnectBoard(const std::string& commandLine, const DesktopSettings& settings, std::string& problem);

}  // namespace blockshot
