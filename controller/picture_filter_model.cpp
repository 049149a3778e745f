/*
 * Narrows the joined rows of a PictureListModel to one of its lists, then by two optional options
 * and a search text. Each setter stores its value and invalidates the proxy, which makes Qt put
 * the source rows to filterAcceptsRow afresh. The source already has each list newest first and
 * nothing here sorts, so filtered rows keep that order, on which DaySections relies.
 */
#include "controller/picture_filter_model.h"

namespace controller {

PictureFilterModel::PictureFilterModel(PictureListModel& pictures, QObject* parent)
    : QSortFilterProxyModel(parent), pictures_(pictures)
{
    setSourceModel(&pictures);
}

// A change of filter lays the list out anew, in one signal: row by row it
// would be one signal for each run of rows that goes or comes, tens of
// thousands in a long history.
void PictureFilterModel::SetList(PictureList list)
{
    list_ = list;
    invalidate();
}

void PictureFilterModel::SetExtraFormula(std::optional<bool> extraFormula)
{
    extraFormula_ = extraFormula;
    invalidate();
}

void PictureFilterModel::SetIntensify(std::optional<bool> intensify)
{
    intensify_ = intensify;
    invalidate();
}

void PictureFilterModel::SetSearch(const QString& search)
{
    search_ = search.trimmed();
    invalidate();
}

int PictureFilterModel::PictureRow(int row) const
{
    return mapToSource(index(row, 0)).row();
}

std::optional<int> PictureFilterModel::FilteredRow(int pictureRow) const
{
    // An entry the filter hides maps to an invalid index.
    const QModelIndex shown = mapFromSource(pictures_.index(pictureRow));
    if (!shown.isValid())
        return std::nullopt;
    return shown.row();
}

std::vector<DaySection> PictureFilterModel::DaySections() const
{
    std::vector<DaySection> sections;
    const QDate today = pictures_.Today();
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        const QDate day = pictures_.LocalTimeOf(PictureRow(row)).date;
        // Compares only with the last section, so a day's rows must be adjacent: days 18, 18 and
        // 17 give sections starting at rows 0 and 2.
        if (sections.empty() || sections.back().day != day)
            sections.push_back(DaySection{row, day, RelativeDayOf(day, today)});
    }
    return sections;
}

bool PictureFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    if (pictures_.ListOf(sourceRow) != list_)
        return false;
    const generator::RunOptions& options = pictures_.Entry(sourceRow).picture.options;
    if (extraFormula_ && options.extraFormula != *extraFormula_)
        return false;
    if (intensify_ && options.intensify != *intensify_)
        return false;
    // Tested last, as SearchText builds a row's text on first use; rows already refused never pay
    // for it.
    return search_.isEmpty() || pictures_.SearchText(sourceRow).contains(search_, Qt::CaseInsensitive);
}

} // namespace controller
