#pragma once

#include <functional>
#include <stdexcept>

namespace picture_files {

// Told after each step of an export how many of how many are done, on the
// thread that exports.
using ExportProgress = std::function<void(int done, int count)>;

// The export stopped because its cancel flag was raised; no file was written.
class ExportCancelled : public std::runtime_error
{
public:
    ExportCancelled() : std::runtime_error("the export was cancelled") {}
};

} // namespace picture_files
