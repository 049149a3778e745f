#pragma once

#include "controller/picture_list.h"
#include "history/history_entry.h"

#include <vector>

namespace controller {

// Where a view of the pictures reads them: each list oldest first, as it
// stood when the owner last read it.
class PictureSource
{
public:
    virtual ~PictureSource() = default;
    virtual const std::vector<history::HistoryEntry>& Pictures(PictureList list) const = 0;
};

} // namespace controller
