#pragma once
#include <stdexcept>

namespace blockshot {

// A configuration table that cannot be read. The tables are build content, so this stops the
// boot; the message names the table, the row (1-based) and the attribute.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace blockshot
