#include "PostgresStore.h"

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>

#include "Schema.h"

namespace blockshot::board {

namespace {

struct Prepared {
    const char* name;
    const char* sql;
    int params;
};
constexpr Prepared kStatements[] = {{"upsert", schema::kUpsert, 5}, {"top", schema::kTop, 2}, {"find", schema::kFind, 2},
                                    {"place", schema::kPlace, 2},   {"replay", schema::kReplay, 2}};

struct ResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
};

}  // namespace

struct PostgresStore::Rows {
    std::unique_ptr<PGresult, ResultFree> result;
    int count() const { return PQntuples(result.get()); }
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(result.get(), row, column), static_cast<std::size_t>(PQgetlength(result.get(), row, column)));
    }
    long long Int(int row, int column) const { return std::stoll(Text(row, column)); }
    Entry EntryAt(int row, const std::string& day) const {
        Entry e;
        e.id = Int(row, 0);
        e.day = day;
        e.name = Text(row, 1);
        e.score = Int(row, 2);
        e.frames = Int(row, 3);
        return e;
    }
};

PostgresStore::PostgresStore(std::string connection) : m_connection(std::move(connection)) {
    std::lock_guard lock(m_mutex);
    Connect();
}

PostgresStore::~PostgresStore() { PQfinish(m_db); }

void PostgresStore::Connect() {
    PQfinish(m_db);
    m_db = PQconnectdb(m_connection.c_str());
    if (PQstatus(m_db) != CONNECTION_OK) {
        const std::string why = PQerrorMessage(m_db);
        PQfinish(m_db);
        m_db = nullptr;
        throw std::runtime_error("cannot reach the board's PostgreSQL: " + why);
    }
    // "already exists, skipping" at every start is no news.
    PQsetNoticeProcessor(m_db, [](void*, const char*) {}, nullptr);
    for (const char* sql : {schema::kCreatePostgres, schema::kIndex}) {
        std::unique_ptr<PGresult, ResultFree> made(PQexec(m_db, sql));
        // Two servers starting at once may race to make the table; the loser finds it made.
        if (PQresultStatus(made.get()) != PGRES_COMMAND_OK) {
            const std::string why = PQresultErrorMessage(made.get());
            made.reset(PQexec(m_db, sql));
            if (PQresultStatus(made.get()) != PGRES_COMMAND_OK) throw std::runtime_error("board store: " + why);
        }
    }
    for (const Prepared& p : kStatements) {
        std::unique_ptr<PGresult, ResultFree> prepared(PQprepare(m_db, p.name, p.sql, p.params, nullptr));
        if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
            throw std::runtime_error(std::string("board store: ") + PQresultErrorMessage(prepared.get()));
        }
    }
}

PostgresStore::Rows PostgresStore::Run(const char* statement, const std::vector<std::string>& params) {
    if (!m_db || PQstatus(m_db) != CONNECTION_OK) Connect();
    std::vector<const char*> values;
    for (const std::string& p : params) values.push_back(p.c_str());
    Rows rows{std::unique_ptr<PGresult, ResultFree>(PQexecPrepared(m_db, statement, static_cast<int>(values.size()),
                                                                   values.data(), nullptr, nullptr, 0))};
    const ExecStatusType status = PQresultStatus(rows.result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        throw std::runtime_error(std::string("board store: ") + PQresultErrorMessage(rows.result.get()));
    }
    return rows;
}

long long PostgresStore::PlaceOf(const std::string& day, long long score) {
    const Rows rows = Run("place", {day, std::to_string(score)});
    return rows.count() > 0 ? rows.Int(0, 0) + 1 : 1;
}

Entry PostgresStore::Add(const Entry& entry, const std::string& replay) {
    std::lock_guard lock(m_mutex);
    Run("upsert", {entry.day, entry.name, std::to_string(entry.score), std::to_string(entry.frames), replay});
    const Rows rows = Run("find", {entry.day, entry.name});
    if (rows.count() == 0) throw std::runtime_error("board store: the entry just kept is not there");
    Entry kept = rows.EntryAt(0, entry.day);
    kept.place = PlaceOf(entry.day, kept.score);
    return kept;
}

std::vector<Entry> PostgresStore::Top(const std::string& day, int limit) {
    std::lock_guard lock(m_mutex);
    const Rows rows = Run("top", {day, std::to_string(limit)});
    std::vector<Entry> entries;
    for (int i = 0; i < rows.count(); ++i) entries.push_back(rows.EntryAt(i, day));
    for (Entry& e : entries) e.place = PlaceOf(day, e.score);
    return entries;
}

std::optional<Entry> PostgresStore::Find(const std::string& day, const std::string& name) {
    std::lock_guard lock(m_mutex);
    const Rows rows = Run("find", {day, name});
    if (rows.count() == 0) return std::nullopt;
    Entry entry = rows.EntryAt(0, day);
    entry.place = PlaceOf(day, entry.score);
    return entry;
}

std::optional<std::string> PostgresStore::Replay(const std::string& day, long long id) {
    std::lock_guard lock(m_mutex);
    const Rows rows = Run("replay", {day, std::to_string(id)});
    if (rows.count() == 0) return std::nullopt;
    return rows.Text(0, 0);
}

}  // namespace blockshot::board
