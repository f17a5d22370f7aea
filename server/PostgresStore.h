#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "BoardStore.h"

struct pg_conn;

namespace blockshot::board {

// The boards in PostgreSQL, for a board that outgrows one machine: several servers behind a
// load balancer share one database. The table and statements are SQLite's (see Schema.h);
// a lost connection is opened again on the next call.
class PostgresStore : public BoardStore {
public:
    // Connects with a libpq connection string and makes the table; throws
    // std::runtime_error with the server's message if it cannot.
    explicit PostgresStore(std::string connection);
    ~PostgresStore() override;

    Entry Add(const Entry& entry, const std::string& replay) override;
    std::vector<Entry> Top(const std::string& day, int limit) override;
    std::optional<Entry> Find(const std::string& day, const std::string& name) override;
    std::optional<std::string> Replay(const std::string& day, long long id) override;

private:
    struct Rows;
    void Connect();
    Rows Run(const char* statement, const std::vector<std::string>& params);
    long long PlaceOf(const std::string& day, long long score);

    std::mutex m_mutex;
    std::string m_connection;
    pg_conn* m_db = nullptr;
};

}  // namespace blockshot::board
