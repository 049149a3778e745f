#pragma once

#include "controller/local_clock.h"
#include "controller/picture_list.h"
#include "controller/picture_source.h"
#include "controller/relative_day.h"
#include "history/history_entry.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace controller {

// Every picture of the three lists as one list, each list newest first:
// the history, then the kept pictures, then the screensaver's. A filter
// (PictureFilterModel) shows one list of it at a time. Reload takes in the
// lists as they are now, as rows inserted and removed where they changed,
// so that a view keeps its place and its selection when another window
// adds, keeps or removes pictures.
class PictureListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        // The seed, or -1 for a picture drawn from its draws.
        SeedRole = Qt::UserRole + 1,
        ExtraRole,
        IntensifyRole,
        // Seconds since 1970.
        TimeRole,
        KeptRole,
        // A PictureList.
        ListRole,
        // The local date the picture was drawn (or kept) on.
        DayRole,
        // A RelativeDay, against today's date.
        RelativeDayRole,
    };

    // now gives the time of day that decides which day is today; the
    // system's clock unless a test sets its own.
    explicit PictureListModel(const PictureSource& source, LocalClock clock = LocalClock(),
                              std::function<std::int64_t()> now = {}, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Takes in the source's lists as they are now.
    void Reload();

    const history::HistoryEntry& Entry(int row) const;
    PictureList ListOf(int row) const;
    // Its place in its list, oldest first, as the source has it.
    std::size_t IndexInList(int row) const;
    bool IsKept(int row) const;
    bool IsKept(const picture::PictureRecipe& recipe) const;
    LocalTime LocalTimeOf(int row) const;
    QDate Today() const;
    // The seed (or "d" and the draws) and the local date and time, which a
    // search looks in: "43200000 2026-12-18 14:05:07".
    const QString& SearchText(int row) const;

private:
    struct Row
    {
        history::HistoryEntry entry;
        mutable QString searchText;
    };
    struct Place
    {
        PictureList list;
        // In the list, oldest first.
        std::size_t index;
    };

    static constexpr std::size_t ListCount = 3;

    int FirstRowOf(PictureList list) const;
    Place PlaceOf(int row) const;
    const Row& RowAt(int row) const;
    void MergeList(PictureList list, const std::vector<history::HistoryEntry>& now);
    void ReloadKept();

    const PictureSource& source_;
    LocalClock clock_;
    std::function<std::int64_t()> now_;
    std::array<std::vector<Row>, ListCount> lists_;
    QSet<QByteArray> kept_;
};

} // namespace controller
