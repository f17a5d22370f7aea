#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace blockshot::board {

// The game's web build, served from memory: every file is read once at start and the big
// binary ones (the game's code and data) gzipped then, sent compressed to every browser that
// takes gzip (text is gzipped by the HTTP library as it goes), and tagged with a hash of its bytes, so
// a browser keeps it until a new build changes it (it asks again each time: "no-cache" and
// an ETag, answered 304 while the file is the same).
class WebFiles {
public:
    // Reads `folder`; throws std::runtime_error naming a file that cannot be read.
    explicit WebFiles(const std::filesystem::path& folder);

    // GET of `path` ("/" is the game's page); false when there is no such file.
    bool Serve(const httplib::Request& req, httplib::Response& res) const;
    std::size_t count() const { return m_files.size(); }

private:
    struct File {
        std::string type;
        std::string plain;
        std::string gzipped;  // empty when gzip saves nothing
        std::string etag;
    };
    std::map<std::string, File> m_files;  // by URL path
};

}  // namespace blockshot::board
