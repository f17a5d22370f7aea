#pragma once
#include <stdexcept>

namespace blockshot {

// A save file that cannot be written, or whose content is not a sealed record of the expected
// shape (bad Base64, wrong key, bad padding, bad JSON). The message never holds the key.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace blockshot
