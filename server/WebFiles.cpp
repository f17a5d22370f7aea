#include "WebFiles.h"

#include <httplib.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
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

// The HTTP library gzips text as it sends it; a second layer would reach the browser as
// gibberish. The rest (the game's code and data, the bulk of a page load) is ours to do.
bool CompressedOnTheWay(const std::string& type) {
    return type.rfind("text/", 0) == 0 || type == "application/json" || type == "image/svg+xml";
}

}  // namespace

WebFiles::WebFiles(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in && !in.eof()) throw std::runtime_error("cannot read " + entry.path().string());
        File file;
        file.type = TypeOf(entry.path());
        if (!CompressedOnTheWay(file.type)) file.gzipped = Gzip(bytes);
        file.etag = Tag(bytes);
        file.plain = std::move(bytes);
        m_files.emplace("/" + fs::relative(entry.path(), folder).generic_string(), std::move(file));
    }
}

bool WebFiles::Serve(const httplib::Request& req, httplib::Response& res) const {
    const std::string path = req.path == "/" ? "/blockshot.html" : req.path;
    const auto it = m_files.find(path);
    if (it == m_files.end()) return false;
    const File& file = it->second;
    res.set_header("Cache-Control", "no-cache");
    res.set_header("ETag", file.etag);
    res.set_header("Vary", "Accept-Encoding");
    if (req.get_header_value("If-None-Match") == file.etag) {
        res.status = 304;
        return true;
    }
    const bool gzip = !file.gzipped.empty() && req.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
    if (gzip) res.set_header("Content-Encoding", "gzip");
    res.set_content(gzip ? file.gzipped : file.plain, file.type);
    return true;
}

}  // namespace blockshot::board
