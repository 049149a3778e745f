#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace atlas {

class SqliteStatement;

// An SQLite connection whose failures are thrown as std::runtime_error
// naming the file.
class SqliteDatabase
{
public:
    enum class Mode { Create, ReadOnly };
    SqliteDatabase(const std::filesystem::path& file, Mode mode);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void Execute(const std::string& sql);
    SqliteStatement Prepare(const std::string& sql);
    [[noreturn]] void Fail(const std::string& what) const;

private:
    std::filesystem::path file_;
    sqlite3* handle_ = nullptr;
};

// A prepared statement: bind, then Step through its rows.
class SqliteStatement
{
public:
    SqliteStatement(SqliteDatabase& database, sqlite3_stmt* statement) : database_(database), statement_(statement) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void BindText(int position, const std::string& text);
    void BindInteger(int position, std::int64_t value);
    void BindReal(int position, double value);
    void BindNull(int position);
    // Runs the statement to its next row: true when there is one. Resets it
    // once it is done, ready for new values.
    bool Step();

    std::string Text(int column) const;
    std::int64_t Integer(int column) const;
    double Real(int column) const;

private:
    SqliteDatabase& database_;
    sqlite3_stmt* statement_;
};

} // namespace atlas
