#include "SqliteStore.h"

#include <sqlite3.h>

#include <stdexcept>

#include "Schema.h"

namespace blockshot::board {

namespace {

// Resets a statement and its bindings when a call is done with it, however it leaves.
class Statement {
public:
    explicit Statement(sqlite3_stmt* statement) : m_statement(statement) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, long long value) { sqlite3_bind_int64(m_statement, index, value); }
    // True while there is a row.
    bool Step() {
        const int status = sqlite3_step(m_statement);
        if (status == SQLITE_ROW) return true;
        if (status != SQLITE_DONE) throw std::runtime_error(std::string("board store: ") + sqlite3_errstr(status));
        return false;
    }
    long long Int(int column) const { return sqlite3_column_int64(m_statement, column); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))) : std::string();
    }

private:
    sqlite3_stmt* m_statement;
};

Entry EntryOf(const Statement& row, const std::string& day) {
    Entry entry;
    entry.id = row.Int(0);
    entry.day = day;
    entry.name = row.Text(1);
    entry.score = row.Int(2);
    entry.frames = row.Int(3);
    return entry;
}

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        const std::string why = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error("cannot open the board " + file.string() + ": " + why);
    }
    sqlite3_busy_timeout(m_db, 5000);
    for (const char* sql : {"PRAGMA journal_mode=WAL", schema::kCreateSqlite, schema::kIndex}) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(file.c_str());
    }
    m_upsert = Prepare(schema::kUpsert);
    m_top = Prepare(schema::kTop);
    m_find = Prepare(schema::kFind);
    m_place = Prepare(schema::kPlace);
    m_replay = Prepare(schema::kReplay);
}

SqliteStore::~SqliteStore() {
    for (sqlite3_stmt* s : {m_upsert, m_top, m_find, m_place, m_replay}) sqlite3_finalize(s);
    sqlite3_close(m_db);
}

void SqliteStore::Fail(const char* what) {
    const std::string why = sqlite3_errmsg(m_db);
    for (sqlite3_stmt* s : {m_upsert, m_top, m_find, m_place, m_replay}) sqlite3_finalize(s);
    sqlite3_close(m_db);
    m_db = nullptr;
    throw std::runtime_error(std::string("board store ") + what + ": " + why);
}

sqlite3_stmt* SqliteStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) Fail(sql);
    return statement;
}

long long SqliteStore::PlaceOf(const std::string& day, long long score) {
    Statement place(m_place);
    place.Bind(1, day);
    place.Bind(2, score);
    return place.Step() ? place.Int(0) + 1 : 1;
}

Entry SqliteStore::Add(const Entry& entry, const std::string& replay) {
    std::lock_guard lock(m_mutex);
    {
        Statement upsert(m_upsert);
        upsert.Bind(1, entry.day);
        upsert.Bind(2, entry.name);
        upsert.Bind(3, entry.score);
        upsert.Bind(4, entry.frames);
        upsert.Bind(5, replay);
        upsert.Step();
    }
    Statement find(m_find);
    find.Bind(1, entry.day);
    find.Bind(2, entry.name);
    if (!find.Step()) throw std::runtime_error("board store: the entry just kept is not there");
    Entry kept = EntryOf(find, entry.day);
    kept.place = PlaceOf(entry.day, kept.score);
    return kept;
}

std::vector<Entry> SqliteStore::Top(const std::string& day, int limit) {
    std::lock_guard lock(m_mutex);
    Statement top(m_top);
    top.Bind(1, day);
    top.Bind(2, static_cast<long long>(limit));
    std::vector<Entry> entries;
    while (top.Step()) entries.push_back(EntryOf(top, day));
    for (Entry& e : entries) e.place = PlaceOf(day, e.score);
    return entries;
}

std::optional<Entry> SqliteStore::Find(const std::string& day, const std::string& name) {
    std::lock_guard lock(m_mutex);
    Statement find(m_find);
    find.Bind(1, day);
    find.Bind(2, name);
    if (!find.Step()) return std::nullopt;
    Entry entry = EntryOf(find, day);
    entry.place = PlaceOf(day, entry.score);
    return entry;
}

std::optional<std::string> SqliteStore::Replay(const std::string& day, long long id) {
    std::lock_guard lock(m_mutex);
    Statement replay(m_replay);
    replay.Bind(1, day);
    replay.Bind(2, id);
    if (!replay.Step()) return std::nullopt;
    return replay.Text(0);
}

}  // namespace blockshot::board
