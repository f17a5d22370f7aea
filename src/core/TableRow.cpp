#include "core/TableRow.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/TableError.h"
#include "platform/text/FloatChars.h"

namespace blockshot {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The number's text without blanks and without a leading "+", which from_chars does not take;
// false for a second sign ("+-1").
bool NumberText(std::string_view raw, std::string_view& out) {
    std::string_view text = TrimBlanks(raw);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    out = text;
    return !text.empty();
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

bool ParseInt(std::string_view raw, std::int32_t& out) {
    std::string_view text;
    if (!NumberText(raw, text)) return false;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

std::string_view TableRow::Raw(const char* attribute) const {
    const pugi::xml_attribute a = m_node.attribute(attribute);
    if (!a) Fail(attribute, "missing");
    return a.value();
}

std::string TableRow::Text(const char* attribute) const { return std::string(Raw(attribute)); }

std::int32_t TableRow::Int(const char* attribute) const {
    const std::string_view raw = Raw(attribute);
    std::int32_t value = 0;
    if (!ParseInt(raw, value)) Fail(attribute, Quoted(raw) + " is not a whole number");
    return value;
}

float TableRow::Float(const char* attribute) const {
    const std::string_view raw = Raw(attribute);
    std::string_view text;
    float value = 0.0f;
    bool ok = NumberText(raw, text);
    if (ok) {
        ok = engine::FromChars(text, value) && std::isfinite(value);
    }
    if (!ok) Fail(attribute, Quoted(raw) + " is not a number");
    return value;
}

std::int32_t TableRow::PositiveInt(const char* attribute) const {
    const std::int32_t value = Int(attribute);
    if (value <= 0) Fail(attribute, Quoted(Raw(attribute)) + " must be above 0");
    return value;
}

float TableRow::PositiveFloat(const char* attribute) const {
    const float value = Float(attribute);
    if (!(value > 0.0f)) Fail(attribute, Quoted(Raw(attribute)) + " must be above 0");
    return value;
}

bool TableRow::Bool(const char* attribute) const {
    const std::string_view raw = Raw(attribute);
    if (EqualsIgnoringCase(raw, "true")) return true;
    if (EqualsIgnoringCase(raw, "false")) return false;
    Fail(attribute, Quoted(raw) + " is neither true nor false");
}

std::vector<std::string> TableRow::List(const char* attribute) const {
    const std::string_view raw = Raw(attribute);
    std::vector<std::string> pieces;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t comma = raw.find(',', begin);
        if (comma == std::string_view::npos) {
            pieces.emplace_back(raw.substr(begin));
            return pieces;
        }
        pieces.emplace_back(raw.substr(begin, comma - begin));
        begin = comma + 1;
    }
}

std::int32_t TableRow::EnumValue(const char* attribute,
                                 const std::vector<std::pair<const char*, std::int32_t>>& names) const {
    const std::string_view raw = Raw(attribute);
    for (const auto& [name, value] : names) {
        if (raw == name) return value;
    }
    std::int32_t value = 0;
    if (ParseInt(raw, value)) {
        for (const auto& entry : names) {
            if (entry.second == value) return value;
        }
    }
    std::string expected;
    for (const auto& [name, number] : names) {
        expected += (expected.empty() ? "" : ", ") + std::string(name) + " (" + std::to_string(number) + ")";
    }
    Fail(attribute, Quoted(raw) + " is not one of " + expected);
}

void TableRow::Fail(const char* attribute, const std::string& message) const {
    throw TableError(std::string(m_file) + ": row " + std::to_string(m_index) + ": attribute '" + attribute +
                     "': " + message);
}

}  // namespace blockshot
