#include "challenge/ScratchFolder.h"

#include <stdlib.h>

namespace blockshot {

namespace fs = std::filesystem;

ScratchFolder::~ScratchFolder() {
    if (m_path.empty()) return;
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

bool ScratchFolder::Make(const char* prefix, std::string& error) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    std::string pattern = ((ec ? fs::path("/tmp") : base) / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a scratch folder like " + pattern;
        return false;
    }
    m_path = pattern;
    return true;
}

}  // namespace blockshot
