#pragma once
#include <stdexcept>

namespace engine {

// A resource file that is there but cannot be used (an empty, cut-off, damaged or oversized
// sprite or sound). Resources are build content, so this stops the game; the message names
// the file and what is wrong with it.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
