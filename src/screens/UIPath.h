#pragma once
#include <map>
#include <string>

#include "screens/UITypes.h"

namespace blockshot {

// Where each screen's template lives in the resource store.
class UIPath {
public:
    static const std::map<EUiId, std::string>& dicPath();
    // The path for `id`, or an empty string when the id has none.
    static const std::string& getUiIdPath(EUiId id);
};

}  // namespace blockshot
