#include "platform/app/ComposeCache.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {

void UseComposeCache(const std::filesystem::path& folder) {
    if (std::getenv("XCOMPOSECACHE") || ::geteuid() == 0) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Without the folder X parses the table as before: nothing is lost but the time.
    if (error) return;
    ::setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

}  // namespace engine
