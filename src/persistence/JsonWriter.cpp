#include "persistence/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>

#include "core/Utf8.h"

namespace blockshot {

namespace {

// The short escapes JSON has; 0 for a character written another way.
char ShortEscape(char c) {
    switch (c) {
    case '\b':
        return 'b';
    case '\t':
        return 't';
    case '\n':
        return 'n';
    case '\f':
        return 'f';
    case '\r':
        return 'r';
    case '"':
        return '"';
    case '\\':
        return '\\';
    default:
        return 0;
    }
}

}  // namespace

void JsonWriter::BeginObject() { Open('{'); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray() { Open('['); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    Quoted(name);
    m_out.append(m_indent < 0 ? ":" : ": ");
    m_afterKey = true;
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    Quoted(text);
}

void JsonWriter::Quoted(std::string_view text) {
    if (!IsUtf8(text)) throw JsonWriteError("a string is not UTF-8 text");
    m_out.push_back('"');
    // UTF-8 goes in as it is: only ASCII is ever escaped.
    for (const char c : text) {
        if (const char escape = ShortEscape(c)) {
            m_out.push_back('\\');
            m_out.push_back(escape);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            const auto code = static_cast<unsigned char>(c);
            m_out.append("\\u00");
            m_out.push_back(kHex[code >> 4]);
            m_out.push_back(kHex[code & 0xF]);
        } else {
            m_out.push_back(c);
        }
    }
    m_out.push_back('"');
}

void JsonWriter::Number(double value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        m_out.append("null");
        return;
    }
    // nlohmann's own shortest round-trip digits (its Grisu2, with ".0" on whole numbers and its
    // exponent form): any other formatter differs on some values, and the file must not.
    std::array<char, 64> digits{};
    const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    m_out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void JsonWriter::Integer(std::int64_t value) {
    BeforeValue();
    std::array<char, 24> digits{};
    const std::to_chars_result result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    m_out.append(digits.data(), static_cast<std::size_t>(result.ptr - digits.data()));
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    m_out.append(value ? "true" : "false");
}

void JsonWriter::BeforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_depth == 0) return;
    bool& empty = m_empty[static_cast<std::size_t>(m_depth - 1)];
    if (!empty) m_out.push_back(',');
    empty = false;
    NewLine(m_depth);
}

void JsonWriter::Open(char bracket) {
    BeforeValue();
    if (m_depth == kMaxDepth) throw JsonWriteError("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
    m_out.push_back(bracket);
    m_empty[static_cast<std::size_t>(m_depth)] = true;
    ++m_depth;
}

void JsonWriter::Close(char bracket) {
    --m_depth;
    // An empty container stays on its line: "{}", "[]".
    if (!m_empty[static_cast<std::size_t>(m_depth)]) NewLine(m_depth);
    m_out.push_back(bracket);
}

void JsonWriter::NewLine(int depth) {
    if (m_indent < 0) return;
    m_out.push_back('\n');
    m_out.append(static_cast<std::size_t>(depth * m_indent), ' ');
}

}  // namespace blockshot
