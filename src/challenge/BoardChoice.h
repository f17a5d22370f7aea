#pragma once
#include <memory>
#include <string>

#include "challenge/BoardClient.h"

namespace blockshot {

// Where the game finds its daily board, decided here and nowhere else: the command line's
// --board, else settings.json's "board". None of them: no board, and the challenge plays the
// same without one. A board address that cannot be used is no board either, with `problem`
// saying why.
std::unique_ptr<BoardClient> ConnectBoard(const std::string& commandLine, const std::string& setting, std::string& problem);

}  // namespace blockshot
