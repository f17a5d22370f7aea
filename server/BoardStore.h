#pragma once
#include <optional>
#include <string>
#include <vector>

namespace blockshot::board {

// One verified try on a day's board. A player has one entry a day: their best.
struct Entry {
    long long id = 0;
    std::string day;  // YYYY-MM-DD
    std::string name;
    long long score = 0;
    long long frames = 0;
    long long place = 0;  // filled by reads: 1 + entries of the day with a higher score
};

// Where the boards live. The same schema and the same prepared statements in every store;
// nothing is ever built into a query from what a request holds. Each call may come from any
// of the server's threads.
class BoardStore {
public:
    virtual ~BoardStore() = default;

    // Keeps the try as `name`'s entry of its day if it beats the one kept (a tie keeps the
    // older). Returns the entry as it stands after, with its place.
    virtual Entry Add(const Entry& entry, const std::string& replay) = 0;
    // The best `limit` entries of the day, best first (a tie: the shorter run, then the
    // earlier one).
    virtual std::vector<Entry> Top(const std::string& day, int limit) = 0;
    virtual std::optional<Entry> Find(const std::string& day, const std::string& name) = 0;
    virtual std::optional<std::string> Replay(const std::string& day, long long id) = 0;
};

}  // namespace blockshot::board
