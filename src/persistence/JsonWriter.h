#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace blockshot {

// A string that cannot go into JSON (it is not UTF-8).
class JsonWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes JSON text straight into a string the caller keeps, so a file written again and again
// allocates nothing once that string has its size: no document tree is built.
//
// The text is byte for byte what nlohmann's dump() (or dump(indent)) gives for the same
// document, which is what every file before it was written with: strings escaped alike (UTF-8
// kept as it is), numbers in the same digits. nlohmann keeps an object's members in name order,
// so callers write members in that order; NameOrder below sorts a table of names once.
class JsonWriter {
public:
    // Compact, as dump() writes.
    explicit JsonWriter(std::string& out) : m_out(out) {}
    // One member or element a line, `indent` spaces a level, as dump(indent) writes.
    JsonWriter(std::string& out, int indent) : m_out(out), m_indent(indent) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the object member whose value comes next.
    void Key(std::string_view name);

    // JsonWriteError when `text` is not UTF-8.
    void String(std::string_view text);
    // null for infinity and NaN, as dump() writes them.
    void Number(double value);
    void Integer(std::int64_t value);
    void Bool(bool value);

    // Deeper than any file of ours nests.
    static constexpr int kMaxDepth = 8;

private:
    // Whatever goes before the next value: a comma, a line break and indentation.
    void BeforeValue();
    // `text` in quotes, escaped.
    void Quoted(std::string_view text);
    void Open(char bracket);
    void Close(char bracket);
    void NewLine(int depth);

    std::string& m_out;
    int m_indent = -1;  // below 0: compact
    int m_depth = 0;
    std::array<bool, kMaxDepth> m_empty{};  // per open container: nothing written in it yet
    bool m_afterKey = false;
};

// The positions of `names` in name order (as nlohmann keeps an object's members), worked out
// where the table is defined.
template <std::size_t N>
constexpr std::array<std::size_t, N> NameOrder(const std::array<std::string_view, N>& names) {
    std::array<std::size_t, N> order{};
    for (std::size_t i = 0; i < N; ++i) order[i] = i;
    // Insertion sort: the tables are short, and it runs at compile time.
    for (std::size_t i = 1; i < N; ++i) {
        for (std::size_t j = i; j > 0 && names[order[j]] < names[order[j - 1]]; --j) {
            const std::size_t swap = order[j];
            order[j] = order[j - 1];
            order[j - 1] = swap;
        }
    }
    return order;
}

}  // namespace blockshot
