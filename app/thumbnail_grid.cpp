/*
 * Lays a filtered picture model out as one section for each DaySection and answers paint, mouse
 * and key events from that layout. Relayout rebuilds sections_ and the scroll range when rows
 * change or the widget is resized; painting, CellRect and RowAt all read sections_, so it has to
 * run before they can be right. Heights in sections_ are measured in the whole content, and
 * subtracting the scroll bar's value turns them into viewport positions. Clicks and most key moves
 * meet in ClickRow, which alone sets anchor_. Changes of the model, the selection or the
 * thumbnails come back as repaints of the viewport.
 */
#include "app/thumbnail_grid.h"

#include "thumbnails/brightest_shrink.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <utility>

using controller::DaySection;
using controller::PictureFilterModel;

namespace app {

namespace {

// The mark of a kept picture, as the Keep command's star.
void PaintKeptMark(QPainter& painter, const QRect& cell)
{
    // A square of 20 pixels near the cell's top right corner: it ends 3 pixels short of the right
    // edge, since cell.right() - 22 + 19 is cell.right() - 3.
    const QRect mark(cell.right() - 22, cell.top() + 2, 20, 20);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(255, 210, 0));
    QPolygonF star;
    // Ten corners, 36 degrees apart, alternate between the outer radius 9 and the inner radius 4.
    // The first has angle -90 degrees, which points up because y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 9.0 : 4.0;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(mark.center().x() + radius * std::cos(angle), mark.center().y() + radius * std::sin(angle));
    }
    painter.drawPolygon(star);
}

} // namespace

// Both references must outlive the grid, which keeps no copy of the model or the drawer. The
// closing Relayout is needed because the model may already hold rows, for which no rowsInserted
// will come.
ThumbnailGrid::ThumbnailGrid(PictureFilterModel& pictures, thumbnails::ThumbnailDrawer& drawer, DayHeading heading,
                             PictureText tooltip, QWidget* parent)
    : QAbstractScrollArea(parent),
      pictures_(pictures),
      drawer_(drawer),
      heading_(std::move(heading)),
      tooltip_(std::move(tooltip)),
      selection_(&pictures)
{
    setObjectName(QStringLiteral("ThumbnailGrid"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held, which is all that mouseMoveEvent
    // needs for a drag.
    viewport()->setMouseTracking(false);
    verticalScrollBar()->setSingleStep(CellSize().height() / 2);
    const auto relayout = [this] { Relayout(); };
    connect(&pictures_, &QAbstractItemModel::rowsInserted, this, relayout);
    connect(&pictures_, &QAbstractItemModel::rowsRemoved, this, relayout);
    connect(&pictures_, &QAbstractItemModel::modelReset, this, relayout);
    connect(&pictures_, &QAbstractItemModel::layoutChanged, this, relayout);
    // Changed data leaves the number of rows alone, so a repaint is enough and the sections stay.
    connect(&pictures_, &QAbstractItemModel::dataChanged, viewport(), [this] { viewport()->update(); });
    connect(&selection_, &QItemSelectionModel::selectionChanged, viewport(), [this] { viewport()->update(); });
    connect(&drawer_, &thumbnails::ThumbnailDrawer::Drawn, viewport(), [this] { viewport()->update(); });
    Relayout();
}

QSize ThumbnailGrid::CellSize()
{
    return {thumbnails::ThumbnailWidth + Spacing, thumbnails::ThumbnailHeight + Spacing};
}

int ThumbnailGrid::Columns() const
{
    // Only the left margin is taken off first, as each cell's width already includes the gap to
    // its right. With cells 100 wide, a viewport of 500 gives (500 - 8) / 100 = 4. The minimum of
    // 1 also matters to the methods that divide by this count.
    return std::max(1, (viewport()->width() - Spacing) / CellSize().width());
}

int ThumbnailGrid::ContentHeight() const
{
    if (sections_.empty())
        return 0;
    const Section& last = sections_.back();
    // Rounds the last section's lines up, as Relayout does, and leaves a margin below them. Reads
    // sections_, so it is right only once they are rebuilt.
    return last.top + HeadingHeight + (last.rows + Columns() - 1) / Columns() * CellSize().height() + Spacing;
}

// Gives each day the rows up to the next day's first row, and the last day those up to the end of
// the model. This relies on DaySections being in ascending order of firstRow.
void ThumbnailGrid::Relayout()
{
    const std::vector<DaySection> days = pictures_.DaySections();
    sections_.clear();
    sections_.reserve(days.size());
    const int columns = Columns();
    const int rowCount = pictures_.rowCount();
    int top = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const int end = i + 1 < days.size() ? days[i + 1].firstRow : rowCount;
        const int rows = end - days[i].firstRow;
        sections_.push_back(Section{days[i], rows, top});
        // Adding columns - 1 rounds up to whole lines: 7 pictures in 3 columns take (7 + 2) / 3 =
        // 3 lines.
        top += HeadingHeight + (rows + columns - 1) / columns * CellSize().height();
    }
    verticalScrollBar()->setPageStep(viewport()->height());
    // Has to follow the rebuilt sections: a smaller range can move the scroll bar's value, which
    // calls scrollContentsBy and from there reads sections_.
    verticalScrollBar()->setRange(0, std::max(0, ContentHeight() - viewport()->height()));
    WantThumbnailsInSight();
    viewport()->update();
}

const ThumbnailGrid::Section* ThumbnailGrid::SectionOf(int row) const
{
    // Finds the first section that starts after the row; the one before it is the only candidate.
    // With first rows 0, 4 and 9, row 5 finds the third section and steps back to the second. A
    // row before the first section or past the candidate's end gives null.
    const auto after = std::upper_bound(sections_.begin(), sections_.end(), row,
                                        [](int value, const Section& section) { return value < section.day.firstRow; });
    if (after == sections_.begin())
        return nullptr;
    const Section& section = *(after - 1);
    return row < section.day.firstRow + section.rows ? &section : nullptr;
}

QRect ThumbnailGrid::CellRect(int row) const
{
    const Section* section = SectionOf(row);
    if (!section)
        return {};
    const int columns = Columns();
    const int place = row - section->day.firstRow;
    const int x = Spacing + place % columns * CellSize().width();
    const int y = section->top + HeadingHeight + place / columns * CellSize().height() - verticalScrollBar()->value();
    return {x, y, thumbnails::ThumbnailWidth, thumbnails::ThumbnailHeight};
}

// The inverse of CellRect: adds the scroll position, finds the section by its top, then divides by
// the cell size. Gives -1 for a heading, a margin, a gap between cells or an empty place.
int ThumbnailGrid::RowAt(QPoint viewportPoint) const
{
    const int y = viewportPoint.y() + verticalScrollBar()->value();
    const auto after = std::upper_bound(sections_.begin(), sections_.end(), y,
                                        [](int value, const Section& section) { return value < section.top; });
    if (after == sections_.begin())
        return -1;
    const Section& section = *(after - 1);
    const int inside = y - section.top - HeadingHeight;
    const int x = viewportPoint.x() - Spacing;
    if (inside < 0 || x < 0)
        return -1;
    const int column = x / CellSize().width();
    if (column >= Columns() || x % CellSize().width() >= thumbnails::ThumbnailWidth
        || inside % CellSize().height() >= thumbnails::ThumbnailHeight)
        return -1;
    const int place = inside / CellSize().height() * Columns() + column;
    return place < section.rows ? section.day.firstRow + place : -1;
}

std::vector<int> ThumbnailGrid::SelectedPictureRows() const
{
    std::vector<int> rows;
    // The selection speaks of filtered rows, so each is mapped to its row in the whole list. The
    // selection model promises no order, hence the sort.
    for (const QModelIndex& index : selection_.selectedIndexes())
        rows.push_back(pictures_.PictureRow(index.row()));
    std::sort(rows.begin(), rows.end());
    return rows;
}

int ThumbnailGrid::FirstRowInSight() const
{
    const int top = verticalScrollBar()->value();
    const auto after = std::upper_bound(sections_.begin(), sections_.end(), top,
                                        [](int value, const Section& section) { return value < section.top; });
    if (after == sections_.begin())
        return 0;
    const Section& section = *(after - 1);
    // Counts the lines scrolled wholly out of sight. With cells 100 high, a section at 0 and the
    // view at 250, (250 - 30) / 100 = 2 lines are gone, so in 5 columns row 10 is first. While the
    // heading is still at the top the difference is negative and becomes 0.
    const int line = std::max(0, (top - section.top - HeadingHeight) / CellSize().height());
    return std::min(section.day.firstRow + line * Columns(), section.day.firstRow + section.rows);
}

// Those in sight first, then a screenful below, then one above: where the
// user is most likely to scroll next.
void ThumbnailGrid::WantThumbnailsInSight()
{
    const int height = viewport()->height();
    const int rowCount = pictures_.rowCount();
    const int first = FirstRowInSight();
    // The two extra lines cover those cut off at the top and the bottom. Headings are not counted,
    // so this may reach a little beyond the view.
    const int perScreen = Columns() * (height / CellSize().height() + 2);
    std::vector<picture::PictureRecipe> wanted;
    const auto recipeOf = [this](int row) { return pictures_.Entry(row).picture; };
    for (int row = first; row < std::min(rowCount, first + perScreen); ++row)
        wanted.push_back(recipeOf(row));
    for (int row = first + perScreen; row < std::min(rowCount, first + 2 * perScreen); ++row)
        wanted.push_back(recipeOf(row));
    // Walks upwards, so that the rows nearest the view are asked for first.
    for (int row = first - 1; row >= std::max(0, first - perScreen); --row)
        wanted.push_back(recipeOf(row));
    drawer_.Want(wanted);
}

void ThumbnailGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    const int rowCount = pictures_.rowCount();
    const int columns = Columns();
    for (const Section& section : sections_) {
        const int sectionBottom = section.top + HeadingHeight + (section.rows + columns - 1) / columns * CellSize().height();
        // Sections run from top to bottom, so those above the view are skipped and the first one
        // below it ends the loop.
        if (sectionBottom < top)
            continue;
        if (section.top > bottom)
            break;
        const QRect headingRect(Spacing, section.top - top, viewport()->width() - 2 * Spacing, HeadingHeight);
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(palette().text().color());
        painter.drawText(headingRect, Qt::AlignLeft | Qt::AlignVCenter, heading_(section.day));
        const int firstLine = std::max(0, (top - section.top - HeadingHeight) / CellSize().height());
        for (int place = firstLine * columns; place < section.rows; ++place) {
            const int row = section.day.firstRow + place;
            const QRect cell = CellRect(row);
            if (cell.top() > viewport()->height())
                break;
            // The sections date from the latest Relayout, so a row is checked against the model's
            // present count before the model is asked for its entry.
            if (row < rowCount)
                PaintCell(painter, row, cell);
        }
    }
}

void ThumbnailGrid::PaintCell(QPainter& painter, int row, const QRect& cell)
{
    // The drawer gives null while it has no thumbnail for the picture; a dark cell stands in until
    // its Drawn signal brings a repaint.
    if (const QImage* thumbnail = drawer_.Find(pictures_.Entry(row).picture))
        painter.drawImage(cell.topLeft(), *thumbnail);
    else
        painter.fillRect(cell, QColor(48, 48, 48));
    if (pictures_.IsKept(row))
        PaintKeptMark(painter, cell);
    const QModelIndex index = pictures_.index(row, 0);
    if (selection_.isSelected(index)) {
        painter.setPen(QPen(palette().highlight().color(), 3));
        // PaintKeptMark leaves its yellow brush set, which would fill the frame and hide the
        // thumbnail.
        painter.setBrush(Qt::NoBrush);
        // Lies 2 pixels outside the thumbnail on every side, and the focus frame below 4 pixels,
        // both within the gap of 8. The right and bottom offsets are one smaller because drawRect
        // draws its outline one pixel beyond the rectangle's width and height.
        painter.drawRect(cell.adjusted(-2, -2, 1, 1));
    }
    if (selection_.currentIndex() == index && hasFocus()) {
        painter.setPen(QPen(palette().text().color(), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(-4, -4, 3, 3));
    }
}

void ThumbnailGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
}

void ThumbnailGrid::scrollContentsBy(int, int)
{
    WantThumbnailsInSight();
    viewport()->update();
}

void ThumbnailGrid::ClickRow(int row, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex index = pictures_.index(row, 0);
    // The anchor is a plain row number that model changes do not adjust, so it is checked against
    // the present count. With Shift the range replaces the selection and the anchor stays: from
    // anchor 8, row 3 selects 3 to 8, and row 10 after that selects 8 to 10. Shift wins over
    // Control when both are held.
    if (modifiers & Qt::ShiftModifier && anchor_ >= 0 && anchor_ < pictures_.rowCount()) {
        const QModelIndex anchor = pictures_.index(anchor_, 0);
        selection_.select(QItemSelection(std::min(anchor, index), std::max(anchor, index)), QItemSelectionModel::ClearAndSelect);
        // NoUpdate moves the current row without touching the range just selected.
        selection_.setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        return;
    }
    anchor_ = row;
    if (modifiers & Qt::ControlModifier)
        selection_.setCurrentIndex(index, QItemSelectionModel::Toggle);
    else
        selection_.setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void ThumbnailGrid::mousePressEvent(QMouseEvent* event)
{
    const int row = RowAt(event->position().toPoint());
    // Only a left press on a thumbnail can start a drag; any other press clears what an earlier
    // one left here.
    pressedRow_ = event->button() == Qt::LeftButton ? row : -1;
    pressedAt_ = event->position().toPoint();
    if (row < 0) {
        // With Control or Shift held, a click that misses the thumbnails keeps the selection being
        // built up.
        if (event->button() == Qt::LeftButton && !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
            selection_.clearSelection();
        return;
    }
    if (event->button() == Qt::LeftButton)
        ClickRow(row, event->modifiers());
}

void ThumbnailGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (pressedRow_ >= 0 && event->buttons() & Qt::LeftButton
        && (event->position().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        // Forgets the pressed row before the signal, so that one press asks for one drag at most,
        // even if moves arrive while the receiver is still at work.
        const int row = std::exchange(pressedRow_, -1);
        emit DragAsked(row);
    }
}

void ThumbnailGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The pair's first press has already gone through mousePressEvent, so the selection stands as
    // that click left it.
    if (event->button() == Qt::LeftButton && RowAt(event->position().toPoint()) >= 0)
        emit OpenAsked();
}

void ThumbnailGrid::MoveCurrent(int row, Qt::KeyboardModifiers modifiers)
{
    const int rowCount = pictures_.rowCount();
    if (rowCount == 0)
        return;
    // Lets callers pass rows beyond either end: with no current row, Left asks for -2 and lands on
    // row 0.
    row = std::clamp(row, 0, rowCount - 1);
    const QModelIndex index = pictures_.index(row, 0);
    if (modifiers & Qt::ShiftModifier)
        ClickRow(row, Qt::ShiftModifier);
    else if (modifiers & Qt::ControlModifier)
        selection_.setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else
        ClickRow(row, Qt::NoModifier);
    ScrollTo(row);
    // A move with NoUpdate emits no selectionChanged, so the focus frame would not be redrawn
    // without this.
    viewport()->update();
}

void ThumbnailGrid::ScrollTo(int row)
{
    const QRect cell = CellRect(row);
    // The cell's top is negative by as much as must be scrolled back. Row 0 goes further, to show
    // its heading: scrolled to 100, its top is at -70, and 100 - 70 - 38 gives -8, which the
    // scroll bar limits to 0.
    if (cell.top() < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + cell.top() - (row == 0 ? HeadingHeight + Spacing : Spacing));
    else if (cell.bottom() > viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + cell.bottom() - viewport()->height() + Spacing);
}

void ThumbnailGrid::keyPressEvent(QKeyEvent* event)
{
    const int current = selection_.currentIndex().isValid() ? selection_.currentIndex().row() : -1;
    const int columns = Columns();
    // A page is as many whole lines as fit, but at least one, so that the page keys still move in
    // a very low window.
    const int page = columns * std::max(1, viewport()->height() / CellSize().height());
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Left:
        MoveCurrent(current - 1, modifiers);
        break;
    case Qt::Key_Right:
        MoveCurrent(current + 1, modifiers);
        break;
    case Qt::Key_Up:
        MoveCurrent(current - columns, modifiers);
        break;
    case Qt::Key_Down:
        // Without a current row, -1 + columns would land at the end of the first line instead of
        // on the first picture.
        MoveCurrent(current < 0 ? 0 : current + columns, modifiers);
        break;
    case Qt::Key_PageUp:
        MoveCurrent(current - page, modifiers);
        break;
    case Qt::Key_PageDown:
        MoveCurrent(current + page, modifiers);
        break;
    case Qt::Key_Home:
        MoveCurrent(0, modifiers);
        break;
    case Qt::Key_End:
        MoveCurrent(pictures_.rowCount() - 1, modifiers);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit OpenAsked();
        break;
    case Qt::Key_Delete:
        emit RemoveAsked();
        break;
    default:
        if (event->matches(QKeySequence::SelectAll) && pictures_.rowCount() > 0) {
            selection_.select(QItemSelection(pictures_.index(0, 0), pictures_.index(pictures_.rowCount() - 1, 0)),
                              QItemSelectionModel::Select);
            return;
        }
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void ThumbnailGrid::contextMenuEvent(QContextMenuEvent* event)
{
    const int row = RowAt(viewport()->mapFrom(this, event->pos()));
    // A picture already selected keeps the whole selection for the menu; another one becomes the
    // only one selected. Beside the thumbnails the selection stays as it is.
    if (row >= 0 && !selection_.isSelected(pictures_.index(row, 0)))
        ClickRow(row, Qt::NoModifier);
    emit ContextMenuAsked(event->globalPos());
}

bool ThumbnailGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int row = RowAt(help->pos());
        if (row >= 0)
            QToolTip::showText(help->globalPos(), tooltip_(pictures_.PictureRow(row)), viewport(), CellRect(row));
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace app
