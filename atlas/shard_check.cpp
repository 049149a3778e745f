/*
 * Decides for each shard of a plan whether it is complete, failed or missing. A shard file counts
 * as complete when its lines carry exactly the expected seeds and options in order. Reading every
 * file each time would be slow, so a small table in the shard folder remembers the size and time
 * of files that passed, and CheckShards reads only those whose stamp differs. The table is loaded
 * at the start of a check and saved at its end.
 */
#include "atlas/shard_check.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace atlas {

namespace {

// The text after "key": up to the next comma or brace.
std::optional<std::string_view> FieldText(std::string_view line, std::string_view key)
{
    // The quotes and the colon belong to the search, so that "seed" does not match a longer key.
    // In {"seed":12,"extra":true} the text found for seed is 12.
    std::string quoted(1, '"');
    quoted.append(key).append("\":");
    const std::size_t at = line.find(quoted);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::size_t start = at + quoted.size();
    const std::size_t end = line.find_first_of(",}", start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::optional<std::string> LineProblem(std::string_view line, std::uint32_t seed, OptionSet options)
{
    const std::string wanted = std::to_string(seed);
    // Compared as text, so the number must be written just as to_string writes it. A missing key
    // gives nullopt, which equals no text and so fails as well.
    if (FieldText(line, "seed") != std::string_view(wanted))
        return "does not have seed " + wanted;
    if (FieldText(line, "extra") != std::string_view(options.extra ? "true" : "false")
        || FieldText(line, "intensify") != std::string_view(options.intensify ? "true" : "false"))
        return "does not have options " + OptionSetName(options);
    return std::nullopt;
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty text, which ShardLinesProblem then reports as 0
    // lines.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string FirstLine(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// The shard files already read through, by name, with the size and time
// they had then.
class CheckedShards
{
public:
    explicit CheckedShards(std::filesystem::path file) : file_(std::move(file))
    {
        std::ifstream in(file_);
        std::string name, stamp;
        // Reading by words works because neither a shard's name nor its stamp contains a space.
        while (in >> name >> stamp)
            stamps_[name] = stamp;
    }

    bool Holds(const std::string& name, const std::string& stamp) const
    {
        const auto found = stamps_.find(name);
        return found != stamps_.end() && found->second == stamp;
    }

    void Keep(const std::string& name, const std::string& stamp)
    {
        // Must run before the assignment. For a new name stamps_[name] is created empty, which
        // differs from every stamp, so the addition counts as a change.
        changed_ |= stamps_[name] != stamp;
        stamps_[name] = stamp;
    }

    // Best effort: without it the next check reads the shards again.
    void Save() const
    {
        if (!changed_)
            return;
        std::string text;
        for (const auto& [name, stamp] : stamps_)
            text += name + " " + stamp + "\n";
        try {
            WriteFileWhole(file_, text);
        } catch (const std::exception&) {
        }
    }

private:
    std::filesystem::path file_;
    std::map<std::string, std::string> stamps_;
    bool changed_ = false;
};

std::string Stamp(const std::filesystem::path& path)
{
    // Size and time together, as "size:time"; a change of either makes the file be read again.
    const auto time = std::filesystem::last_write_time(path).time_since_epoch().count();
    return std::to_string(std::filesystem::file_size(path)) + ":" + std::to_string(time);
}

} // namespace

std::optional<std::string> ShardLinesProblem(std::string_view lines, const Shard& shard)
{
    // Counts the lines and also gives the seed each must have: with firstSeed 100 and step 10, the
    // third line (index 2) must have seed 120.
    std::uint32_t index = 0;
    std::size_t start = 0;
    while (start < lines.size()) {
        const std::size_t end = lines.find('\n', start);
        // Every line must end with a line break, so a file cut off within its last line is
        // noticed.
        if (end == std::string_view::npos)
            return "its last line is cut short";
        // Comes before the line is checked, as Seed(index) would lie outside the shard.
        if (index == shard.count)
            return "it has more than " + std::to_string(shard.count) + " lines";
        if (const auto problem = LineProblem(lines.substr(start, end - start), shard.Seed(index), shard.options))
            return "line " + std::to_string(index + 1) + " " + *problem;
        ++index;
        start = end + 1;
    }
    if (index != shard.count)
        return "it has " + std::to_string(index) + " lines, not " + std::to_string(shard.count);
    return std::nullopt;
}

std::vector<ShardStatus> CheckShards(const AtlasFolder& folder, const AtlasPlan& plan)
{
    CheckedShards checked(folder.ShardFolder() / "checked.tsv");
    std::vector<ShardStatus> statuses;
    for (const Shard& shard : plan.Shards()) {
        ShardStatus status{shard, ShardState::Missing, {}};
        const std::filesystem::path file = folder.ShardFile(shard);
        std::error_code error;
        if (std::filesystem::exists(file, error)) {
            // Taken before the file is read: if the file changes afterwards, the stamp kept is the
            // older one and the next check reads it again.
            const std::string stamp = Stamp(file);
            std::optional<std::string> problem;
            // A file whose stamp is known leaves problem empty and passes without being read.
            if (!checked.Holds(shard.Name(), stamp))
                problem = ShardLinesProblem(ReadWholeFile(file), shard);
            if (problem) {
                // No stamp is kept for a broken file, so it is read again at each check.
                status = {shard, ShardState::Failed, file.filename().string() + " is not whole: " + *problem};
            } else {
                status.state = ShardState::Complete;
                checked.Keep(shard.Name(), stamp);
            }
        } else if (std::filesystem::exists(folder.FailedFile(shard), error)) {
            // The failure note counts only while there is no shard file, so a note left beside a
            // whole shard does no harm.
            status = {shard, ShardState::Failed, FirstLine(folder.FailedFile(shard))};
        }
        statuses.push_back(status);
    }
    checked.Save();
    return statuses;
}

} // namespace atlas
