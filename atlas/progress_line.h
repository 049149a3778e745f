#pragma once

#include <cstdio>
#include <string>

namespace atlas {

// One line of progress on standard error, rewritten in place, shown only
// when standard error is a terminal so that logs stay clean.
class ProgressLine
{
public:
    ProgressLine();
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Show(const std::string& text);

private:
    bool onTerminal_ = false;
    bool shown_ = false;
};

} // namespace atlas
