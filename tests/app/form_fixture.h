#pragma once

#include "tform1.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// A quick picture that changes the screen with every frame: c sweeps the real
// axis from -1.3 to 0.5, where every orbit settles or escapes within a few
// hundred steps and plots at least one point on the picture. It records the
// bounds of the latest run's draws and counts the runs.
class QuickRandom final : public RandomSource
{
public:
    void Reseed() override;
    int Random(int n) override;

    int runs = 0;
    std::vector<int> bounds;
    // Called at the start of every run, while the run is under way.
    std::function<void()> onReseed;
    bool failing = false;
};

// Counts the paint events of one widget and can act on each of them, that
// is in the middle of a drawing run.
class PaintCounter final : public QObject
{
public:
    explicit PaintCounter(QWidget* widget);

    int paints = 0;
    std::function<void()> onPaint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A run repaints after every even frame, but a repaint sends only what
// changed, so the few repaints after frames that plotted nothing on the
// picture paint nothing: nearly all, and never more, show up as paint events.
void ExpectRepaints(int paints, int repaints);

// A main window as the program makes one, its first picture drawn.
struct CreatedForm
{
    CreatedForm();

    QuickRandom random;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<PaintCounter> picturePaints;

    // Window-level mouse input, as the window system delivers it.
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void DoubleClick(QPoint at);
    void Press(QPoint at);
    void Release(QPoint at);
};
