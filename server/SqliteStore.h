#pragma once
#include <filesystem>
#include <memory>
#include <mutex>

#include "BoardStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace blockshot::board {

// The boards in one SQLite file, for a board on one machine. One connection, used by one
// thread at a time.
class SqliteStore : public BoardStore {
public:
    // Opens (or makes) the file and its table; throws std::runtime_error naming the file.
    explicit SqliteStore(const std::filesystem::path& file);
    ~SqliteStore() override;

    Entry Add(const Entry& entry, const std::string& replay) override;
    std::vector<Entry> Top(const std::string& day, int limit) override;
    std::optional<Entry> Find(const std::string& day, const std::string& name) override;
    std::optional<std::string> Replay(const std::string& day, long long id) override;

private:
    sqlite3_stmt* Prepare(const char* sql);
    long long PlaceOf(const std::string& day, long long score);
    [[noreturn]] void Fail(const char* what);

    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_top = nullptr;
    sqlite3_stmt* m_find = nullptr;
    sqlite3_stmt* m_place = nullptr;
    sqlite3_stmt* m_replay = nullptr;
};

}  // namespace blockshot::board
