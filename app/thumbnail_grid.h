#pragma once

#include "controller/picture_filter_model.h"
#include "thumbnails/thumbnail_drawer.h"

#include <QAbstractScrollArea>
#include <QItemSelectionModel>
#include <QPoint>
#include <QString>

#include <functional>
#include <vector>

namespace app {

// A grid of thumbnails of a filtered list of pictures, newest first, under
// a heading for each day. It paints what is in sight and asks the drawer for
// those thumbnails first, then for a screenful either way; it routes clicks
// and keys to a selection and tells the window what the user asked for.
class ThumbnailGrid final : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int Spacing = 8;
    static constexpr int HeadingHeight = 30;

    using DayHeading = std::function<QString(const controller::DaySection& day)>;
    using PictureText = std::function<QString(int pictureRow)>;

    ThumbnailGrid(controller::PictureFilterModel& pictures, thumbnails::ThumbnailDrawer& drawer, DayHeading heading,
                  PictureText tooltip, QWidget* parent = nullptr);

    QItemSelectionModel& Selection() { return selection_; }
    // The rows of the whole list (PictureListModel) selected, newest first.
    std::vector<int> SelectedPictureRows() const;
    // Where a filtered row's thumbnail is drawn, in the viewport.
    QRect CellRect(int row) const;
    int RowAt(QPoint viewportPoint) const;

signals:
    // Enter or a double click.
    void OpenAsked();
    void RemoveAsked();
    void ContextMenuAsked(QPoint globalPosition);
    // The left button dragged a thumbnail out: a filtered row.
    void DragAsked(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct Section
    {
        controller::DaySection day;
        int rows = 0;
        // Top of the heading, in the grid's whole height.
        int top = 0;
    };

    void Relayout();
    void WantThumbnailsInSight();
    int FirstRowInSight() const;
    int Columns() const;
    static QSize CellSize();
    int ContentHeight() const;
    // The section holding a filtered row.
    const Section* SectionOf(int row) const;
    void PaintCell(QPainter& painter, int row, const QRect& cell);
    void MoveCurrent(int row, Qt::KeyboardModifiers modifiers);
    void ClickRow(int row, Qt::KeyboardModifiers modifiers);
    void ScrollTo(int row);

    controller::PictureFilterModel& pictures_;
    thumbnails::ThumbnailDrawer& drawer_;
    DayHeading heading_;
    PictureText tooltip_;
    QItemSelectionModel selection_;
    std::vector<Section> sections_;
    int anchor_ = -1;
    QPoint pressedAt_;
    int pressedRow_ = -1;
};

} // namespace app
