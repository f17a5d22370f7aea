#pragma once
#include <filesystem>
#include <string_view>

// A fresh, empty folder under the system's temp folder, removed with everything in it when
// the object goes. Tests use it as a data folder or to lay out a small assets folder.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return m_path; }
    // Writes `content` to path()/relative, making the folders on the way.
    std::filesystem::path Write(std::string_view relative, std::string_view content) const;

private:
    std::filesystem::path m_path;
};
