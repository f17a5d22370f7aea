#pragma once
#include <filesystem>

namespace engine {

// X's input method reads the keyboard's whole Compose table (dead keys, accents) each time a
// program opens it, as SDL's video start does: about half of that start. X keeps the parsed
// table for a user who is not root in a cache folder when one is named ($XCOMPOSECACHE) or
// when ~/.compose-cache exists, and most desktops have neither. Names `folder` as that cache,
// made if missing, unless the player named one already or is root (whom X never gives a
// cache). Call before SDL's video starts and before any thread that reads the environment.
void UseComposeCache(const std::filesystem::path& folder);

}  // namespace engine
