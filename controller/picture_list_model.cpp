/*
 * Joins three lists into one run of rows and keeps them in step with a PictureSource. Each list is
 * stored oldest first, as the source gives it, while rows count newest first; PlaceOf and
 * FirstRowOf translate between the two. Reload merges list by list, announcing removed and
 * inserted rows, and a change in the kept list rebuilds the key set behind IsKept. References from
 * Entry and SearchText point into the stored rows, so they hold only until a merge changes that
 * list.
 */
#include "controller/picture_list_model.h"

#include "picture/picture_key.h"

#include <QDateTime>

#include <utility>

using history::HistoryEntry;

namespace controller {

namespace {

// The enumerator values index lists_, so their order must match Lists below: FirstRowOf adds sizes
// by index, while PlaceOf walks Lists.
constexpr std::size_t ListIndex(PictureList list) { return static_cast<std::size_t>(list); }

constexpr PictureList Lists[] = {PictureList::History, PictureList::Kept, PictureList::Screensaver};

// The time counts too, so one picture drawn at two times stays two entries.
bool SameEntry(const HistoryEntry& first, const HistoryEntry& second)
{
    return first.time == second.time && history::SamePicture(first.picture, second.picture);
}

QString OriginText(const picture::PictureRecipe& recipe)
{
    if (recipe.seed)
        return QString::number(*recipe.seed);
    // Draws 3 and 7 give "d3,7"; the leading letter tells them from a seed.
    QString text = QStringLiteral("d");
    for (std::size_t i = 0; i < recipe.draws.size(); ++i)
        text += (i == 0 ? QString() : QStringLiteral(",")) + QString::number(recipe.draws[i]);
    return text;
}

} // namespace

PictureListModel::PictureListModel(const PictureSource& source, LocalClock clock, std::function<std::int64_t()> now,
                                   QObject* parent)
    : QAbstractListModel(parent), source_(source), clock_(std::move(clock)), now_(std::move(now))
{
    // An empty std::function would throw when Today calls it.
    if (!now_)
        now_ = [] { return QDateTime::currentSecsSinceEpoch(); };
    Reload();
}

int PictureListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a row has no children.
    if (parent.isValid())
        return 0;
    std::size_t rows = 0;
    for (const std::vector<Row>& list : lists_)
        rows += list.size();
    return static_cast<int>(rows);
}

QVariant PictureListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const HistoryEntry& entry = Entry(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return OriginText(entry.picture);
    case SeedRole:
        return entry.picture.seed ? qint64{*entry.picture.seed} : qint64{-1};
    case ExtraRole:
        return entry.picture.options.extraFormula;
    case IntensifyRole:
        return entry.picture.options.intensify;
    case TimeRole:
        return qint64{entry.time};
    case KeptRole:
        return IsKept(index.row());
    case ListRole:
        return static_cast<int>(ListOf(index.row()));
    case DayRole:
        return LocalTimeOf(index.row()).date;
    case RelativeDayRole:
        return static_cast<int>(RelativeDayOf(LocalTimeOf(index.row()).date, Today()));
    default:
        return {};
    }
}

QHash<int, QByteArray> PictureListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(SeedRole, "seed");
    names.insert(ExtraRole, "extra");
    names.insert(IntensifyRole, "intensify");
    names.insert(TimeRole, "time");
    names.insert(KeptRole, "kept");
    names.insert(ListRole, "list");
    names.insert(DayRole, "day");
    names.insert(RelativeDayRole, "relativeDay");
    return names;
}

void PictureListModel::Reload()
{
    for (const PictureList list : Lists)
        MergeList(list, source_.Pictures(list));
}

const HistoryEntry& PictureListModel::Entry(int row) const
{
    return RowAt(row).entry;
}

PictureList PictureListModel::ListOf(int row) const
{
    return PlaceOf(row).list;
}

std::size_t PictureListModel::IndexInList(int row) const
{
    return PlaceOf(row).index;
}

bool PictureListModel::IsKept(int row) const
{
    // A row of the kept list needs no lookup; a history or screensaver row counts as kept when its
    // picture's key is in kept_.
    return ListOf(row) == PictureList::Kept || IsKept(Entry(row).picture);
}

bool PictureListModel::IsKept(const picture::PictureRecipe& recipe) const
{
    return kept_.contains(picture::PictureKey(recipe));
}

LocalTime PictureListModel::LocalTimeOf(int row) const
{
    return clock_.At(Entry(row).time);
}

QDate PictureListModel::Today() const
{
    return clock_.At(now_()).date;
}

const QString& PictureListModel::SearchText(int row) const
{
    const Row& found = RowAt(row);
    // Built on the first request and then kept in the row. Empty can stand for not built yet,
    // because a built text always has its date and time. Second 50707 of the day gives 50707 /
    // 3600 = 14, 845 % 60 = 5 and 50707 % 60 = 7, so 14:05:07.
    if (found.searchText.isEmpty()) {
        const LocalTime local = clock_.At(found.entry.time);
        found.searchText = OriginText(found.entry.picture)
            + QString::asprintf(" %04d-%02d-%02d %02d:%02d:%02d", local.date.year(), local.date.month(), local.date.day(),
                                local.secondOfDay / 3600, local.secondOfDay / 60 % 60, local.secondOfDay % 60);
    }
    return found.searchText;
}

int PictureListModel::FirstRowOf(PictureList list) const
{
    std::size_t first = 0;
    for (std::size_t i = 0; i < ListIndex(list); ++i)
        first += lists_[i].size();
    return static_cast<int>(first);
}

PictureListModel::Place PictureListModel::PlaceOf(int row) const
{
    // The row must be from 0 to rowCount() - 1. With 3 history and 2 kept pictures, row 3 leaves
    // remaining at 0 for the kept list and gives index 2 - 1 - 0 = 1, its newest.
    auto remaining = static_cast<std::size_t>(row);
    for (const PictureList list : Lists) {
        const std::size_t size = lists_[ListIndex(list)].size();
        if (remaining < size)
            return Place{list, size - 1 - remaining};
        remaining -= size;
    }
    return Place{PictureList::Screensaver, 0};
}

const PictureListModel::Row& PictureListModel::RowAt(int row) const
{
    const Place place = PlaceOf(row);
    return lists_[ListIndex(place.list)][place.index];
}

// Another window or a renderer adds pictures at the end of a list, drops the
// oldest, keeps or lets go of one, removes some: the entries as they are now
// are the old ones less some, then new ones. They are matched in order; the
// old ones not met are removed as rows and the rest of the new ones are
// inserted, so that every row still there keeps its place in a view.
void PictureListModel::MergeList(PictureList list, const std::vector<HistoryEntry>& now)
{
    std::vector<Row>& rows = lists_[ListIndex(list)];
    std::vector<bool> gone(rows.size(), false);
    std::size_t matched = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // now[matched] is the next entry awaited. If it is not among the old rows left, they are
        // all marked gone and those still in now come back as insertions, so the list ends up
        // equal to now either way.
        if (matched < now.size() && SameEntry(rows[i].entry, now[matched]))
            ++matched;
        else
            gone[i] = true;
    }
    bool changed = false;
    // From the newest down, so that the indices still to remove stay put.
    for (std::size_t end = rows.size(); end > 0;) {
        if (!gone[end - 1]) {
            --end;
            continue;
        }
        std::size_t begin = end - 1;
        while (begin > 0 && gone[begin - 1])
            --begin;
        // Each run of gone entries is one removal. With a, b, c, d stored and a and c gone, c has
        // end 3, so its row is 4 - 3 = 1, behind d; then a has end 1 among the 3 left and is row
        // 2. The size must be read before the erase.
        const int first = FirstRowOf(list) + static_cast<int>(rows.size() - end);
        beginRemoveRows({}, first, first + static_cast<int>(end - begin) - 1);
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(begin), rows.begin() + static_cast<std::ptrdiff_t>(end));
        endRemoveRows();
        changed = true;
        end = begin;
    }
    if (matched < now.size()) {
        const int first = FirstRowOf(list);
        // The new entries go to the end of the vector, which is the top of the list's rows. Qt
        // needs the vector to change between the begin and end calls.
        beginInsertRows({}, first, first + static_cast<int>(now.size() - matched) - 1);
        for (std::size_t i = matched; i < now.size(); ++i)
            rows.push_back(Row{now[i], {}});
        endInsertRows();
        changed = true;
    }
    if (changed && list == PictureList::Kept)
        ReloadKept();
}

void PictureListModel::ReloadKept()
{
    kept_.clear();
    for (const Row& row : lists_[ListIndex(PictureList::Kept)])
        kept_.insert(picture::PictureKey(row.entry.picture));
    // KeptRole of history and screensaver rows depends on kept_ as well, so the rows of all lists
    // are announced, not just the kept ones.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {KeptRole});
}

} // namespace controller
