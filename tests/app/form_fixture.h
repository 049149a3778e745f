#pragma once

#include "generator/seeded_random.h"
#include "app/tform1.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// A quick picture that changes the screen with nearly every repaint: c
// sweeps the real axis from -1.3 to 0.5, where every orbit settles or escapes
// within a few hundred steps. It records the bounds of the latest run's draws
// and counts the runs.
class QuickRandom final : public generator::RandomSource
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

// The same pictures drawn off screen, counting the repaints that have
// anything new to show: those, and only those, reach the screen as paint
// events of the picture area.
class ChangingRepaints final : public generator::DrawingHost
{
public:
    // How many repaints of a run with these options change what the previous
    // runs left on the screen.
    int Run(generator::RunOptions options);

    void ShowMainWindow() override {}
    generator::Surface& Canvas() override { return surface_; }
    void RepaintNow() override;
    generator::RunOptions Options() override { return options_; }
    generator::RandomSource& Randomness() override { return random_; }

private:
    QuickRandom random_;
    generator::RunOptions options_;
    generator::Surface surface_;
    std::vector<generator::TColor> shown_; // empty: nothing shown yet
    int changing_ = 0;
};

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

// A main window as the program makes one for --seed, its first picture drawn
// with these options.
struct SeededForm
{
    SeededForm(std::uint32_t seed, generator::RunOptions options);

    generator::SeededRandom random;
    std::unique_ptr<TForm1> form;
};

// What a message box said before it was closed.
struct ShownMessage
{
    QString title;
    QString text;
};

// Closes the next message box once it is up, noting what it said.
void AnswerNextMessageBox(ShownMessage& shown);

// The renderer's options for a picture's options.
QStringList OptionArguments(generator::RunOptions options);
