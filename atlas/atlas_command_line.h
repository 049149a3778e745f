#pragma once

#include "atlas/atlas_plan.h"
#include "atlas/slurm_build.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace atlas {

enum class AtlasAction { Build, Merge, Finest, Status, ShowHelp, ShowVersion };

struct AtlasCommand
{
    AtlasAction action = AtlasAction::ShowHelp;
    std::filesystem::path folder;
    // build
    AtlasPlan plan;
    bool onSlurm = false;
    SlurmRequest slurm;
    std::optional<std::string> renderer;
    // finest
    std::size_t count = 10;
    std::vector<OptionSet> optionSets = AllOptionSets();
};

// Reads the arguments after the program's name. Throws UsageError.
AtlasCommand ParseAtlasCommandLine(const std::vector<std::string>& arguments);

// The --help text.
std::string AtlasHelpText();

} // namespace atlas
