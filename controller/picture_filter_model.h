#pragma once

#include "controller/picture_list.h"
#include "controller/picture_list_model.h"
#include "controller/relative_day.h"

#include <QDate>
#include <QSortFilterProxyModel>
#include <QString>

#include <optional>
#include <vector>

namespace controller {

// Where a day's pictures start in the filtered list, for its heading.
struct DaySection
{
    int firstRow = 0;
    QDate day;
    RelativeDay relative = RelativeDay::Earlier;
};

// One list of a PictureListModel, newest first, narrowed by what a user
// chose: the options a picture was drawn with, and a search by seed or by
// time. A search is a piece of the seed's digits or of the local time
// written as 2026-12-18 14:05:07, so "4321" finds seeds, "2026-12-18" a day
// and "14:05" a minute of any day; case and spaces around it do not count.
class PictureFilterModel final : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit PictureFilterModel(PictureListModel& pictures, QObject* parent = nullptr);

    PictureList List() const { return list_; }
    void SetList(PictureList list);
    // Empty: either way.
    void SetExtraFormula(std::optional<bool> extraFormula);
    void SetIntensify(std::optional<bool> intensify);
    void SetSearch(const QString& search);

    // The row of the whole list (PictureListModel) a filtered row shows.
    int PictureRow(int row) const;
    const history::HistoryEntry& Entry(int row) const { return pictures_.Entry(PictureRow(row)); }
    bool IsKept(int row) const { return pictures_.IsKept(PictureRow(row)); }
    // The filtered row showing a row of the whole list, if it is shown.
    std::optional<int> FilteredRow(int pictureRow) const;

    // The days of the filtered list in its order, newest first.
    std::vector<DaySection> DaySections() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    PictureListModel& pictures_;
    PictureList list_ = PictureList::History;
    std::optional<bool> extraFormula_;
    std::optional<bool> intensify_;
    QString search_;
};

} // namespace controller
