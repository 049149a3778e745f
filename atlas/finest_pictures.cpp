/*
 * Ranks the pictures of a merged atlas by a query on its SQLite database, opened read-only. The
 * columns are checked first, then one SELECT filters, scores, sorts and limits, and its rows are
 * turned back into option sets, seeds and scores.
 */
#include "atlas/finest_pictures.h"

#include "atlas/atlas_folder.h"
#include "atlas/sqlite_database.h"
#include "atlas/usage_error.h"

#include <set>
#include <stdexcept>

namespace atlas {

namespace {

void RequireMeasures(SqliteDatabase& database, const std::filesystem::path& file)
{
    std::set<std::string> columns;
    SqliteStatement info = database.Prepare("PRAGMA table_info(pictures)");
    // Column 1 of a table_info row is the column's name.
    while (info.Step())
        columns.insert(info.Text(1));
    // Checked before the ranking query is prepared, so that a missing column gives a message about
    // the renderer instead of an SQL error.
    for (const char* measure : RankingMeasures) {
        if (!columns.contains(measure))
            throw std::runtime_error("'" + file.string() + "' has no measure '" + measure
                                     + "': its pictures were drawn by a renderer whose --params do not give it");
    }
}

} // namespace

std::vector<RankedPicture> FinestPictures(const std::filesystem::path& atlasFolder, std::size_t count,
                                          const std::vector<OptionSet>& optionSets)
{
    const std::filesystem::path file = AtlasFolder(atlasFolder).DatabaseFile();
    if (!std::filesystem::exists(file))
        throw UsageError("'" + atlasFolder.string() + "' has no atlas.sqlite; make it with selvanto-atlas merge");
    SqliteDatabase database(file, SqliteDatabase::Mode::ReadOnly);
    RequireMeasures(database, file);
    std::string sets;
    // The names come from OptionSetName, which gives only "-", "x", "i" or "xi", so they need no
    // escaping between the quotes.
    for (const OptionSet set : optionSets)
        sets += std::string(sets.empty() ? "" : ", ") + "'" + OptionSetName(set) + "'";
    // Ending the order with options and seed makes the order of ties the same on each run.
    SqliteStatement finest = database.Prepare(
        "SELECT options, seed, dimension * hue_entropy AS score FROM pictures WHERE dull = 0 AND options IN (" + sets
        + ") ORDER BY score DESC, tiles DESC, options, seed LIMIT ?");
    finest.BindInteger(1, static_cast<std::int64_t>(count));
    std::vector<RankedPicture> pictures;
    while (finest.Step()) {
        const std::string options = finest.Text(0);
        // Reverses OptionSetName: "xi" sets both options and "-" sets neither.
        pictures.push_back({{options.find('x') != std::string::npos, options.find('i') != std::string::npos},
                            static_cast<std::uint32_t>(finest.Integer(1)), finest.Real(2)});
    }
    return pictures;
}

} // namespace atlas
