#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Where --record may write. Never into the data folder: the recording would be opened over
// the save, the settings or the log before the game had read them. Compared by identity,
// not by name, so a relative path, a symbolic link or a hard link to one of the folder's
// files is caught as surely as the plain path.
class RecordTarget {
public:
    // False, with one line in `error`, when `target` is or would be a file of `dataFolder`
    // (any depth) or another name of one.
    static bool Allowed(const std::filesystem::path& target, const std::filesystem::path& dataFolder, std::string& error);
};

}  // namespace engine
