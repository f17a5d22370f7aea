#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace blockshot {

// One row element of a table, read attribute by attribute. Every reader throws TableError
// naming the table, the row (1-based) and the attribute when the attribute is missing or its
// value does not parse.
class TableRow {
public:
    TableRow(std::string_view file, int index, pugi::xml_node node) : m_file(file), m_index(index), m_node(node) {}

    std::string Text(const char* attribute) const;
    // Decimal, optional sign, blanks around it allowed; must fit 32 bits.
    std::int32_t Int(const char* attribute) const;
    // Decimal number with "." as the separator (optional sign, exponent, blanks around it);
    // must be finite as a 32-bit float.
    float Float(const char* attribute) const;
    // The same, refused unless above zero: for values the game divides by or sizes a box with.
    std::int32_t PositiveInt(const char* attribute) const;
    float PositiveFloat(const char* attribute) const;
    // "true" or "false" in any letter case.
    bool Bool(const char* attribute) const;
    // Split at every comma, pieces kept exactly as written ("a,,b" is three entries).
    std::vector<std::string> List(const char* attribute) const;
    // An enumerator by exact name or by decimal value; only the listed values are accepted.
    template <class E>
    E Enum(const char* attribute, std::initializer_list<std::pair<const char*, E>> names) const;

private:
    std::string_view Raw(const char* attribute) const;
    std::int32_t EnumValue(const char* attribute, const std::vector<std::pair<const char*, std::int32_t>>& names) const;
    [[noreturn]] void Fail(const char* attribute, const std::string& message) const;

    std::string_view m_file;
    int m_index;
    pugi::xml_node m_node;
};

template <class E>
E TableRow::Enum(const char* attribute, std::initializer_list<std::pair<const char*, E>> names) const {
    std::vector<std::pair<const char*, std::int32_t>> values;
    values.reserve(names.size());
    for (const auto& [name, value] : names) values.emplace_back(name, static_cast<std::int32_t>(value));
    return static_cast<E>(EnumValue(attribute, values));
}

}  // namespace blockshot
