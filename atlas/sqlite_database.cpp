/*
 * Wraps an SQLite connection and its prepared statements so that each statement is finalized when
 * it goes out of scope and failures passed to Fail become exceptions naming the file. Prepare
 * hands out statements that keep a reference to the database, so they must be gone before it is.
 */
#include "atlas/sqlite_database.h"

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

namespace atlas {

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, Mode mode) : file_(file)
{
    const int flags = mode == Mode::Create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(file.c_str(), &handle_, flags, nullptr) != SQLITE_OK)
        Fail("cannot open");
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close(handle_);
}

// A null handle means SQLite could not allocate the connection, so there is no message to ask it
// for.
void SqliteDatabase::Fail(const std::string& what) const
{
    throw std::runtime_error(what + " '" + file_.string() + "': " + (handle_ ? sqlite3_errmsg(handle_) : "out of memory"));
}

void SqliteDatabase::Execute(const std::string& sql)
{
    if (sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail("cannot write");
}

SqliteStatement SqliteDatabase::Prepare(const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        Fail("cannot read");
    return {*this, statement};
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement_);
}

// The source is left with null, which sqlite3_finalize ignores, so the statement is freed once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : database_(other.database_), statement_(std::exchange(other.statement_, nullptr))
{
}

// Positions count from 1, while Text, Integer and Real count columns from 0. SQLITE_TRANSIENT
// makes SQLite copy the text, so the caller's string may go at once.
void SqliteStatement::BindText(int position, const std::string& text)
{
    sqlite3_bind_text(statement_, position, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::BindInteger(int position, std::int64_t value)
{
    sqlite3_bind_int64(statement_, position, value);
}

void SqliteStatement::BindReal(int position, double value)
{
    sqlite3_bind_double(statement_, position, value);
}

void SqliteStatement::BindNull(int position)
{
    sqlite3_bind_null(statement_, position);
}

bool SqliteStatement::Step()
{
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    // Comes before the check, so that a failed statement is reset too. Bound values survive a
    // reset until they are bound anew.
    sqlite3_reset(statement_);
    if (result != SQLITE_DONE)
        database_.Fail("cannot write");
    return false;
}

std::string SqliteStatement::Text(int column) const
{
    const unsigned char* text = sqlite3_column_text(statement_, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::int64_t SqliteStatement::Integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::Real(int column) const
{
    return sqlite3_column_double(statement_, column);
}

} // namespace atlas
