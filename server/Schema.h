#pragma once

namespace blockshot::board {

// The statements both stores run, in the numbered-parameter form both SQLite and PostgreSQL
// read. Only the table's key column is spelt differently.
namespace schema {

inline constexpr const char* kCreateSqlite =
    "CREATE TABLE IF NOT EXISTS daily_entries ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, day TEXT NOT NULL, name TEXT NOT NULL,"
    " score BIGINT NOT NULL, frames BIGINT NOT NULL, replay TEXT NOT NULL, UNIQUE (day, name))";
inline constexpr const char* kCreatePostgres =
    "CREATE TABLE IF NOT EXISTS daily_entries ("
    " id BIGSERIAL PRIMARY KEY, day TEXT NOT NULL, name TEXT NOT NULL,"
    " score BIGINT NOT NULL, frames BIGINT NOT NULL, replay TEXT NOT NULL, UNIQUE (day, name))";
inline constexpr const char* kIndex =
    "CREATE INDEX IF NOT EXISTS daily_entries_rank ON daily_entries (day, score DESC, frames, id)";

// $1 day, $2 name, $3 score, $4 frames, $5 replay. A better score replaces the kept entry.
inline constexpr const char* kUpsert =
    "INSERT INTO daily_entries (day, name, score, frames, replay) VALUES ($1, $2, $3, $4, $5)"
    " ON CONFLICT (day, name) DO UPDATE SET score = excluded.score, frames = excluded.frames,"
    " replay = excluded.replay WHERE excluded.score > daily_entries.score";
// $1 day, $2 limit.
inline constexpr const char* kTop =
    "SELECT id, name, score, frames FROM daily_entries WHERE day = $1"
    " ORDER BY score DESC, frames ASC, id ASC LIMIT $2";
// $1 day, $2 name.
inline constexpr const char* kFind = "SELECT id, name, score, frames FROM daily_entries WHERE day = $1 AND name = $2";
// $1 day, $2 score.
inline constexpr const char* kPlace = "SELECT COUNT(*) FROM daily_entries WHERE day = $1 AND score > $2";
// $1 day, $2 id.
inline constexpr const char* kReplay = "SELECT replay FROM daily_entries WHERE day = $1 AND id = $2";

}  // namespace schema
}  // namespace blockshot::board
