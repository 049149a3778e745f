/*
 * Merges the complete shards of an atlas into one SQLite table. MergeShards collects and sorts
 * them, derives the columns from their first lines with MeasureColumns, then fills a temporary
 * database through InsertShard and renames it into place. The sorted column map is shared by
 * CreateTable, InsertRow and InsertShard; its order ties each bound value to its column.
 */
#include "atlas/atlas_database.h"

#include "atlas/shard_check.h"
#include "atlas/sqlite_database.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace atlas {

namespace {

// The two JSON kinds that become columns; a field holding text, null, a list or an object gets
// none.
enum class ColumnKind { Number, TrueFalse };

// The recipe's own fields, which the key and the plan already say.
const std::set<std::string> RecipeFields{"seed", "extra", "intensify", "scale", "draws", "output"};

// Names passing this test go into the SQL text between double quotes, so no quote may get through.
// Lower case only also rules out two names that differ just by case, which SQLite would take for
// the same column.
bool IsColumnName(const std::string& name)
{
    return !name.empty() && !(name[0] >= '0' && name[0] <= '9')
        && std::ranges::all_of(name, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::optional<ColumnKind> KindOf(const nlohmann::json& value)
{
    if (value.is_boolean())
        return ColumnKind::TrueFalse;
    if (value.is_number())
        return ColumnKind::Number;
    return std::nullopt;
}

// The measure columns of the shards' first lines, by name.
std::map<std::string, ColumnKind> MeasureColumns(const std::vector<std::pair<Shard, std::filesystem::path>>& shards)
{
    std::map<std::string, ColumnKind> columns;
    for (const auto& [shard, file] : shards) {
        std::ifstream in(file);
        std::string line;
        // The first line speaks for its whole shard: a measure found in no shard's first line gets
        // no column.
        std::getline(in, line);
        const nlohmann::json fields = nlohmann::json::parse(line);
        for (const auto& [name, value] : fields.items()) {
            const std::optional<ColumnKind> kind = KindOf(value);
            if (!kind || RecipeFields.contains(name))
                continue;
            if (!IsColumnName(name))
                throw std::runtime_error("shard " + shard.Name() + " has a measure '" + name
                                         + "' that is not a column name (a-z, 0-9, _)");
            // emplace leaves an existing entry alone, so each later shard is compared with the
            // kind seen first.
            const auto [at, added] = columns.emplace(name, *kind);
            if (!added && at->second != *kind)
                throw std::runtime_error("the measure '" + name + "' is a number in some shards and true/false in others");
        }
    }
    return columns;
}

// With a number "area" and a true/false "dull", the columns are options, seed, "area" NUMERIC,
// "dull" INTEGER. WITHOUT ROWID stores the rows in the primary key's own tree, so rows arriving in
// key order are appended at its end.
std::string CreateTable(const std::map<std::string, ColumnKind>& columns)
{
    std::string sql = "CREATE TABLE pictures (options TEXT NOT NULL, seed INTEGER NOT NULL";
    for (const auto& [name, kind] : columns)
        sql += ", \"" + name + "\" " + (kind == ColumnKind::TrueFalse ? "INTEGER" : "NUMERIC");
    return sql + ", PRIMARY KEY (options, seed)) WITHOUT ROWID";
}

// Names no columns, so it relies on the order of CreateTable. Three measures give five
// placeholders.
std::string InsertRow(const std::map<std::string, ColumnKind>& columns)
{
    std::string sql = "INSERT INTO pictures VALUES (?, ?";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += ", ?";
    return sql + ")";
}

// Integers are tested before numbers in general, since is_number holds for them too and a double
// would lose digits beyond 2^53. Anything else, including a missing field, becomes NULL.
void BindValue(SqliteStatement& insert, int position, const nlohmann::json& value)
{
    if (value.is_boolean())
        insert.BindInteger(position, value.get<bool>() ? 1 : 0);
    else if (value.is_number_integer())
        insert.BindInteger(position, value.get<std::int64_t>());
    else if (value.is_number())
        insert.BindReal(position, value.get<double>());
    else
        insert.BindNull(position);
}

std::uint64_t InsertShard(SqliteStatement& insert, const Shard& shard, const std::filesystem::path& file,
                          const std::map<std::string, ColumnKind>& columns)
{
    std::ifstream in(file);
    std::uint64_t rows = 0;
    const std::string options = OptionSetName(shard.options);
    for (std::string line; std::getline(in, line); ++rows) {
        nlohmann::json fields;
        try {
            fields = nlohmann::json::parse(line);
        } catch (const nlohmann::json::exception& error) {
            // rows counts the lines already inserted, so the failing line is one further on.
            throw std::runtime_error("shard " + shard.Name() + " line " + std::to_string(rows + 1) + " is not JSON: " + error.what());
        }
        insert.BindText(1, options);
        insert.BindInteger(2, fields.at("seed").get<std::int64_t>());
        // Positions 1 and 2 hold the key, so the measures start at 3 and follow the map's order,
        // whatever the order within the line.
        int position = 3;
        for (const auto& [name, kind] : columns) {
            const auto found = fields.find(name);
            BindValue(insert, position++, found == fields.end() ? nlohmann::json() : *found);
        }
        insert.Step();
    }
    return rows;
}

// Flushes a file that is already closed, through a descriptor of its own; fsync covers the file's
// data whoever wrote it.
void SyncFile(const std::filesystem::path& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = descriptor >= 0 && fsync(descriptor) == 0;
    if (descriptor >= 0)
        close(descriptor);
    if (!synced)
        throw std::runtime_error("cannot write '" + path.string() + "'");
}

} // namespace

MergeSummary MergeShards(const AtlasFolder& folder, const AtlasPlan& plan)
{
    MergeSummary summary;
    std::vector<std::pair<Shard, std::filesystem::path>> complete;
    // Shards that are missing or failed count in the total but are left out, so an unfinished
    // atlas can be merged too.
    for (const ShardStatus& status : CheckShards(folder, plan)) {
        ++summary.shards;
        if (status.state == ShardState::Complete)
            complete.emplace_back(status.shard, folder.ShardFile(status.shard));
    }
    // Set names compare as text, just as SQLite orders the key: "-", "i", "x", "xi".
    std::ranges::sort(complete, [](const auto& a, const auto& b) {
        return std::pair(OptionSetName(a.first.options), a.first.firstSeed)
            < std::pair(OptionSetName(b.first.options), b.first.firstSeed);
    });
    const std::map<std::string, ColumnKind> columns = MeasureColumns(complete);

    // The temporary file lies beside the final one, since a rename cannot cross file systems. A
    // leftover under the same process id is removed first.
    const std::filesystem::path partial = folder.DatabaseFile().string() + ".partial-" + std::to_string(getpid());
    std::filesystem::remove(partial);
    try {
        {
            // The inner block ends the statement and then the database before the file is synced
            // and renamed.
            SqliteDatabase database(partial, SqliteDatabase::Mode::Create);
            // A failed build is deleted, so a journal and SQLite's own syncing would only cost
            // time; SyncFile flushes once at the end.
            database.Execute("PRAGMA journal_mode = OFF");
            database.Execute("PRAGMA synchronous = OFF");
            database.Execute(CreateTable(columns));
            database.Execute("BEGIN");
            SqliteStatement insert = database.Prepare(InsertRow(columns));
            for (const auto& [shard, file] : complete) {
                summary.pictures += InsertShard(insert, shard, file, columns);
                ++summary.shardsMerged;
            }
            database.Execute("COMMIT");
        }
        // Syncing comes before the rename, or a crash could leave the final name on incomplete
        // data.
        SyncFile(partial);
        std::filesystem::rename(partial, folder.DatabaseFile());
    } catch (...) {
        // The error_code form does not throw, so a failed cleanup cannot replace the error being
        // passed on.
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw;
    }
    for (const auto& [name, kind] : columns)
        summary.measures.push_back(name);
    return summary;
}

} // namespace atlas
