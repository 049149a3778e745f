#pragma once

#include "generator/surface.h"

#include <QWidget>

#include <QImage>

#include <memory>
#include <vector>

// The picture area: shows the drawing surface and reports left clicks on
// itself. An area the picture's size shows it unscaled; a larger one shows
// it scaled up by the largest whole factor that fits (1 for a picture drawn
// at the area's own scale), centred on black; a smaller one, another
// program's little window, shows it shrunk to fit.
class TImage : public QWidget
{
    Q_OBJECT

public:
    explicit TImage(QWidget* parent);

    // The bitmap is made on first use and kept for the life of the picture area.
    generator::Surface& Canvas();
    // The bitmap sized for pictures at this scale, black until drawn.
    void UseScale(generator::PictureScale scale);

    // Puts the surface on the screen before returning, even while the event
    // loop is held up by a drawing run.
    void Refresh();

signals:
    // A left button pressed and released over the picture area, not being
    // the second press of a double click.
    void OnClick();
    // The context menu is asked for over the picture area, at this point of
    // the screen.
    void OnContextMenu(QPoint screenPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect CopyChangesToScreenImage();
    bool Shrunk() const;
    int Scale() const;
    // Where the picture lies in the area.
    QRect PictureRect() const;

    std::unique_ptr<generator::Surface> surface_;
    // The surface as of the latest repaint, in the screen's own pixel format
    // (drawing it needs no conversion), and in the surface's, to find what
    // changed since.
    QImage screenImage_;
    std::vector<generator::TColor> repainted_;
    bool surroundStale_ = false;
    bool leftPressed_ = false;
};
