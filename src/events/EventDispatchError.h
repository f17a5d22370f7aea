#pragma once
#include <stdexcept>

namespace blockshot {

// A listener failed during dispatch. Thrown with std::throw_with_nested, so the listener's own
// error is the nested cause (std::rethrow_if_nested).
class EventDispatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace blockshot
