#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace blockshot::board {

// The game's web build, served from memory. The packaged site names the game's code and data
// by their content and lays a gzip and a brotli copy beside each file: a browser gets the
// smallest copy it takes, sent as it stands, and keeps a content-named file for a year without
// asking again. The page, its manifest and its service worker keep their names, so they are
// asked for on every visit ("no-cache", answered 304 while the ETag matches) and a new build
// reaches players at once. A plain build folder has no copies: its files are gzipped here.
//
// The page is told that the board lives on its own origin: the shell carries an empty board
// marker and only this server fills it in, so a page served by anything else has no board.
class WebFiles {
public:
    // Reads `folder`; throws std::runtime_error naming a file that cannot be read.
    explicit WebFiles(const std::filesystem::path& folder);

    // GET of `path` ("/" is the game's page); false when there is no such file.
    bool Serve(const httplib::Request& req, httplib::Response& res) const;
    std::size_t count() const { return m_files.size(); }
    // False when the folder's page has no board marker (a build older than the board).
    bool pageKnowsBoard() const { return m_pageKnowsBoard; }

    static constexpr const char* kEmptyBoardMarker = R"(<meta name="blockshot-board" content="">)";
    static constexpr const char* kBoardMarker = R"(<meta name="blockshot-board" content="/">)";

private:
    struct File {
        std::string type;
        std::string plain;
        std::string gzip;    // empty when there is no smaller copy
        std::string brotli;  // likewise; only the packaging step makes these
        std::string etag;
        bool versioned = false;
    };
    void Add(const std::filesystem::path& folder, const std::filesystem::path& file);
    void TellPageOfBoard();

    std::map<std::string, File> m_files;  // by URL path
    std::string m_page;                   // the URL path "/" stands for
    bool m_pageKnowsBoard = false;
};

}  // namespace blockshot::board
