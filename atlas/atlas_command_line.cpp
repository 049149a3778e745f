/*
 * Turns the program's arguments into one AtlasCommand, or throws UsageError at the first thing
 * wrong. ParseAtlasCommandLine settles help and version first, then looks the command up in
 * CommandOptions and walks the remaining words, handing each accepted option to Apply. Rules that
 * join two options are checked after the walk, so those options may come in either order. A new
 * option needs an entry in CommandOptions, a branch in Apply and a line in the help text.
 */
#include "atlas/atlas_command_line.h"

#include "atlas/usage_error.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

namespace atlas {

namespace {

// The options each command takes; those not named take a value.
const std::map<std::string, std::set<std::string>> CommandOptions{
    {"build", {"--seeds", "--step", "--options", "--shard-size", "--slurm", "--throttle", "--no-wait", "--renderer"}},
    {"merge", {}},
    {"finest", {"--count", "--options"}},
    {"status", {}},
};
// An option listed here is set by its presence alone; the parser refuses a value for it and does
// not consume the next word.
const std::set<std::string> Switches{"--slurm", "--no-wait"};

// Accepts a plain decimal number from low to high, both included. The whole text must be used up:
// "12k" stops at the k and is refused, as are "-5", "+5" and a number too large for 64 bits. The
// takes text completes the error message.
std::uint64_t ParseCount(const std::string& option, const std::string& text, std::uint64_t low, std::uint64_t high,
                         const std::string& takes)
{
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < low || number > high)
        throw UsageError(option + " takes " + takes + ", not '" + text + "'");
    return number;
}

// Called only with a name found in CommandOptions, so what is left at the end is "status". A new
// command without a branch here would run as Status.
AtlasAction ActionOf(const std::string& name)
{
    if (name == "build")
        return AtlasAction::Build;
    if (name == "merge")
        return AtlasAction::Merge;
    if (name == "finest")
        return AtlasAction::Finest;
    return AtlasAction::Status;
}

// Expects an option its command takes; a name without a branch here is ignored silently. The
// limits on --step and --shard-size keep the casts to 32 bits from cutting anything off. The limit
// of --count is every seed in every option set: 86,400,000 seeds times 4 sets is 345,600,000.
void Apply(AtlasCommand& command, const std::string& option, const std::string& value)
{
    // Since --options serves both build and finest, its branch fills the plan's sets and the
    // command's own alike.
    if (option == "--seeds")
        command.plan.seeds = ParseSeedRange(value);
    else if (option == "--options")
        command.plan.optionSets = command.optionSets = ParseOptionSetList(value);
    else if (option == "--shard-size")
        command.plan.shardSize = static_cast<std::uint32_t>(ParseCount(option, value, 1, 86'400'000, "a number of seeds, 1-86400000"));
    else if (option == "--step")
        command.plan.step = static_cast<std::uint32_t>(ParseCount(option, value, 1, 86'400'000, "a number of seeds, 1-86400000"));
    else if (option == "--slurm")
        command.onSlurm = true;
    else if (option == "--throttle")
        command.slurm.throttle = static_cast<unsigned>(ParseCount(option, value, 1, 1'000'000, "a number of shards, 1-1000000"));
    else if (option == "--no-wait")
        command.slurm.wait = false;
    else if (option == "--renderer")
        command.renderer = value;
    else if (option == "--count")
        command.count = ParseCount(option, value, 1, 345'600'000, "a number of pictures, 1-345600000");
}

} // namespace

AtlasCommand ParseAtlasCommandLine(const std::vector<std::string>& arguments)
{
    // A fresh command has the action ShowHelp, so returning it untouched asks for the help text.
    AtlasCommand command;
    // Help wins over any mistake elsewhere in the line, but not when "--" is present, because a -h
    // after it belongs to sbatch.
    if (std::ranges::find_if(arguments, [](const std::string& a) { return a == "--help" || a == "-h"; }) != arguments.end()
        && std::ranges::find(arguments, "--") == arguments.end())
        return command;
    // Counts only as the sole argument; "build --version" goes on and is refused as an option
    // build does not take.
    if (arguments.size() == 1 && arguments[0] == "--version") {
        command.action = AtlasAction::ShowVersion;
        return command;
    }
    if (arguments.empty())
        throw UsageError("give a command: build, merge, finest or status; see --help");
    const auto known = CommandOptions.find(arguments[0]);
    if (known == CommandOptions.end())
        throw UsageError("unknown command '" + arguments[0] + "': give build, merge, finest or status; see --help");
    const std::string& name = arguments[0];
    command.action = ActionOf(name);
    // The seeds are only a placeholder here; the check after the loop makes build name its own.
    command.plan = {{}, AllOptionSets(), DefaultShardSize};
    std::set<std::string> given;
    bool seedsGiven = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        // Everything after "--" goes to sbatch unread, even words that look like options of this
        // program. The test sees only what came before, so --slurm has to stand to the left:
        // "build DIR --seeds 0-99 --slurm -- --time=60".
        if (option == "--") {
            if (!command.onSlurm)
                throw UsageError("-- starts the options for sbatch, which only --slurm takes");
            command.slurm.sbatchOptions.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end());
            break;
        }
        // A word without a leading dash is the folder, and an empty word lands here too. A folder
        // whose name starts with a dash has to be given as "./-name".
        if (option.rfind("-", 0) != 0) {
            if (!command.folder.empty())
                throw UsageError("unexpected argument '" + option + "': " + name + " takes one atlas folder");
            if (option.empty())
                throw UsageError("the atlas folder is an empty name; give a folder");
            command.folder = option;
            continue;
        }
        std::optional<std::string> value;
        // "--seeds=0-99" becomes the option "--seeds" with the value "0-99". Only the first equals
        // sign splits, so a renderer path may contain others.
        if (const std::size_t equals = option.find('='); equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        }
        if (!known->second.contains(option))
            throw UsageError(name + " does not take " + option + "; see --help");
        // The name is recorded after the split, so "--step=2 --step 3" is caught as a repeat.
        if (!given.insert(option).second)
            throw UsageError(option + " is given twice; give it once");
        // The optional tells no value from an empty one: "--slurm=" carries a value and is
        // refused.
        if (Switches.contains(option)) {
            if (value)
                throw UsageError(option + " takes no value");
        } else if (!value) {
            if (i + 1 == arguments.size())
                throw UsageError(option + " needs a value; see --help");
            // The next word is taken as it stands, even with a leading dash, because "--options -"
            // is a valid choice of option set. The increment keeps the loop from reading it again.
            value = arguments[++i];
        }
        seedsGiven |= option == "--seeds";
        Apply(command, option, value.value_or(""));
    }
    if (command.folder.empty())
        throw UsageError(name + " takes an atlas folder: selvanto-atlas " + name + " DIR; see --help");
    if (command.action == AtlasAction::Build && !seedsGiven)
        throw UsageError("build takes --seeds A-B, the range of seeds of the atlas");
    // Checked against the final state, so "--throttle 5 --slurm" passes although the switch comes
    // second.
    for (const char* slurmOnly : {"--throttle", "--no-wait"}) {
        if (given.contains(slurmOnly) && !command.onSlurm)
            throw UsageError(std::string(slurmOnly) + " is for --slurm; a build on this machine runs its shards itself");
    }
    // Copied only when given; otherwise the Slurm request keeps the default it was made with.
    if (command.onSlurm && command.renderer)
        command.slurm.renderer = *command.renderer;
    return command;
}

// The ranges and defaults here are plain text, tied to nothing: they have to be changed together
// with the limits in Apply and the defaults of AtlasCommand.
std::string AtlasHelpText()
{
    return "Usage: selvanto-atlas build DIR --seeds A-B [--step N] [--options LIST] [--shard-size N]\n"
           "                      [--slurm [--throttle N] [--no-wait] [-- SBATCH-OPTIONS]] [--renderer PATH]\n"
           "       selvanto-atlas merge DIR\n"
           "       selvanto-atlas finest DIR [--count N] [--options LIST]\n"
           "       selvanto-atlas status DIR\n"
           "Builds an atlas of Selvanto pictures: the measures selvanto-render --params gives for\n"
           "a range of seeds in some option sets, run in shards here or as a Slurm job array,\n"
           "merged into DIR/atlas.sqlite, and the finest pictures found in it.\n"
           "\n"
           "Commands:\n"
           "  build   Run the shards of DIR that are not complete, each as one selvanto-render\n"
           "          --seed S --count N --params, written whole or not at all.\n"
           "  merge   Merge the complete shards into DIR/atlas.sqlite, afresh.\n"
           "  finest  List the finest pictures of DIR/atlas.sqlite: options, seed, score.\n"
           "  status  Say which shards are complete, missing or failed.\n"
           "\n"
           "Options:\n"
           "  --seeds <A-B>          The seeds of the atlas, A to B, 0 <= A <= B <= 86399999.\n"
           "  --step <N>             Every Nth seed of the range: A, A+N, A+2N, ... Default: 1.\n"
           "  --options <LIST>       The option sets, comma-separated, each of -, x, i, xi once\n"
           "                         (x: --extra, i: --intensify). Default: -,x,i,xi.\n"
           "  --shard-size <N>       Seeds a shard, 1-86400000. Default: 400000.\n"
           "  --slurm                Submit the shards as a Slurm job array with sbatch instead\n"
           "                         of running them here; DIR must be on a folder the nodes\n"
           "                         share. Options after -- go to sbatch.\n"
           "  --throttle <N>         With --slurm: at most N shards run at once (%N).\n"
           "  --no-wait              With --slurm: return once the shards are submitted.\n"
           "  --renderer <PATH>      The selvanto-render to run. Default: the one beside\n"
           "                         selvanto-atlas, else on PATH; with --slurm, the nodes' PATH.\n"
           "  --count <N>            With finest: how many pictures, 1-345600000. Default: 10.\n"
           "  -h, --help             Show this help.\n"
           "  --version              Show the version.\n"
           "\n"
           "Exit status: 0 on success; 2 on bad input, with nothing written; 1 when a shard,\n"
           "the merge or a query failed; 128 + the signal's number when Ctrl+C or SIGTERM\n"
           "stopped a build.\n";
}

} // namespace atlas
