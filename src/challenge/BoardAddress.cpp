#include "challenge/BoardAddress.h"

#include <cctype>

namespace blockshot {

namespace {

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Letters, digits, dots and dashes, or an IPv6 address in brackets: what a host may be.
bool HostLooksRight(std::string_view host) {
    if (host.empty()) return false;
    if (host.front() == '[') return host.size() > 2 && host.back() == ']';
    for (const char c : host) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    }
    return true;
}

}  // namespace

std::optional<BoardAddress> BoardAddress::Parse(std::string_view url, std::string& error) {
    const auto refuse = [&](const std::string& why) {
        error = "the board address \"" + std::string(url) + "\" " + why;
        return std::nullopt;
    };
    std::string_view scheme;
    for (std::string_view known : {"http://", "https://"}) {
        if (url.substr(0, known.size()) == known) scheme = known;
    }
    if (scheme.empty()) return refuse("must start with http:// or https://");
    std::string_view rest = url.substr(scheme.size());
    if (rest.find_first_of("?#") != std::string_view::npos) return refuse("cannot have a query or a fragment");
    const std::size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    std::string_view path = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    if (authority.find('@') != std::string_view::npos) return refuse("cannot hold a user or a password");
    std::string_view host = authority;
    const std::size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        if (!AllDigits(port) || port.size() > 5 || std::stoi(std::string(port)) < 1 || std::stoi(std::string(port)) > 65535) {
            return refuse("has no port from 1 to 65535 after its colon");
        }
        host = authority.substr(0, colon);
    }
    if (!HostLooksRight(host)) return refuse("names no host");
    for (const char c : path) {
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7F) return refuse("has a space or an odd character in its path");
    }
    BoardAddress address;
    address.origin = std::string(scheme) + std::string(authority);
    address.basePath = path.empty() ? "/" : std::string(path);
    if (address.basePath.back() != '/') address.basePath += '/';
    return address;
}

std::string BoardAddress::PathOf(std::string_view path) const { return basePath + std::string(path); }

}  // namespace blockshot
