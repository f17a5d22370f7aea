#pragma once
#include <filesystem>
#include <string>

namespace blockshot {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Empty (with the reason in `error`) if it could not be made.
class ScratchFolder {
public:
    ScratchFolder() = default;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    bool Make(const char* prefix, std::string& error);
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace blockshot
