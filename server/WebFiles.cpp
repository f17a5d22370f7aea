#include "WebFiles.h"

#include <httplib.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

#include "platform/crypto/Crypto.h"

namespace blockshot::board {

namespace fs = std::filesystem;

namespace {

std::string TypeOf(const fs::path& file) {
    static const std::map<std::string, std::string> kTypes = {
        {".html", "text/html; charset=utf-8"}, {".js", "text/javascript"},         {".wasm", "application/wasm"},
        {".json", "application/json"},         {".webmanifest", "application/manifest+json"},
        {".png", "image/png"},                 {".svg", "image/svg+xml"},           {".css", "text/css"},
        {".data", "application/octet-stream"}, {".txt", "text/plain; charset=utf-8"}};
    const auto it = kTypes.find(file.extension().string());
    return it == kTypes.end() ? "application/octet-stream" : it->second;
}

std::string Gzip(const std::string& bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return status == Z_STREAM_END && out.size() < bytes.size() ? out : std::string();
}

std::string Tag(const std::string& bytes) {
    unsigned char digest[engine::crypto::kSha256Bytes];
    if (!engine::crypto::Sha256(bytes, digest)) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string tag = "\"";
    for (int i = 0; i < 12; ++i) {
        tag += kHex[digest[i] >> 4];
        tag += kHex[digest[i] & 15];
    }
    return tag + "\"";
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) throw std::runtime_error("cannot read " + file.string());
    return bytes;
}

bool IsCopy(const fs::path& file) { return file.extension() == ".gz" || file.extension() == ".br"; }

// A copy older than its file was left by an earlier build and is not of these bytes.
std::string CopyBeside(const fs::path& file, const char* suffix, const std::string& plain) {
    fs::path copy = file;
    copy += suffix;
    std::error_code ec;
    if (!fs::is_regular_file(copy, ec) || fs::last_write_time(copy, ec) < fs::last_write_time(file, ec)) return {};
    std::string bytes = ReadAll(copy);
    return bytes.size() < plain.size() ? bytes : std::string();
}

// "gzip", "br;q=1", "*": whether the browser's Accept-Encoding takes `coding`.
bool Accepts(const std::string& header, const std::string& coding) {
    std::size_t start = 0;
    while (start <= header.size()) {
        std::size_t end = header.find(',', start);
        if (end == std::string::npos) end = header.size();
        std::string item = header.substr(start, end - start);
        start = end + 1;
        const std::size_t semicolon = item.find(';');
        std::string name = item.substr(0, semicolon);
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        if (name != coding) continue;
        if (semicolon == std::string::npos) return true;
        static const std::regex kRefused(R"(\s*q\s*=\s*0(\.0*)?\s*)");
        return !std::regex_match(item.substr(semicolon + 1), kRefused);
    }
    return false;
}

}  // namespace

WebFiles::WebFiles(const fs::path& folder) {
    if (!fs::is_directory(folder)) throw std::runtime_error("no web build folder " + folder.string());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        fs::path plain = entry.path();
        if (IsCopy(plain) && fs::is_regular_file(plain.replace_extension())) continue;
        Add(folder, entry.path());
    }
    // The packaged site's page is its index; a plain build folder's is the linker's page.
    m_page = m_files.count("/index.html") ? "/index.html" : "/blockshot.html";
    TellPageOfBoard();
}

void WebFiles::Add(const fs::path& folder, const fs::path& path) {
    static const std::regex kVersioned(R"(.*\.[0-9a-f]{12}\.[a-z]+)");
    File file;
    file.type = TypeOf(path);
    file.plain = ReadAll(path);
    file.gzip = CopyBeside(path, ".gz", file.plain);
    if (file.gzip.empty()) file.gzip = Gzip(file.plain);
    file.brotli = CopyBeside(path, ".br", file.plain);
    file.etag = Tag(file.plain);
    file.versioned = std::regex_match(path.filename().string(), kVersioned);
    m_files.emplace("/" + fs::relative(path, folder).generic_string(), std::move(file));
}

void WebFiles::TellPageOfBoard() {
    const auto it = m_files.find(m_page);
    if (it == m_files.end()) return;
    File& page = it->second;
    const std::size_t at = page.plain.find(kEmptyBoardMarker);
    if (at == std::string::npos) return;
    page.plain.replace(at, std::char_traits<char>::length(kEmptyBoardMarker), kBoardMarker);
    // The packaged copies are of the page as it was.
    page.gzip = Gzip(page.plain);
    page.brotli.clear();
    page.etag = Tag(page.plain);
    m_pageKnowsBoard = true;
}

bool WebFiles::Serve(const httplib::Request& req, httplib::Response& res) const {
    const auto it = m_files.find(req.path == "/" ? m_page : req.path);
    if (it == m_files.end()) return false;
    const File& file = it->second;
    res.set_header("Cache-Control", file.versioned ? "public, max-age=31536000, immutable" : "no-cache");
    res.set_header("ETag", file.etag);
    res.set_header("Vary", "Accept-Encoding");
    if (req.get_header_value("If-None-Match") == file.etag) {
        res.status = 304;
        return true;
    }
    const std::string accepted = req.get_header_value("Accept-Encoding");
    const std::string* body = &file.plain;
    if (!file.brotli.empty() && Accepts(accepted, "br")) {
        body = &file.brotli;
        res.set_header("Content-Encoding", "br");
    } else if (!file.gzip.empty() && Accepts(accepted, "gzip")) {
        body = &file.gzip;
        res.set_header("Content-Encoding", "gzip");
    }
    if (body->empty()) {
        res.set_content("", file.type);
        return true;
    }
    // Sent through a provider of known length: the HTTP library compresses a text body set
    // whole on its own, which would wrap a copy in a second layer (and spend a request's
    // worth of CPU on a file compressed once already).
    res.set_content_provider(body->size(), file.type, [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        return sink.write(body->data() + offset, length);
    });
    return true;
}

}  // namespace blockshot::board
