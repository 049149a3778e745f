/*
 * Supplies the windows, random source, counters and input that the window tests share. QuickRandom
 * feeds fixed draws to a run and notes their bounds. ChangingRepaints draws the same pictures off
 * screen to tell how many paint events a window should get, and PaintCounter counts those that
 * arrive. CreatedForm joins a window with QuickRandom and a PaintCounter, while SeededForm draws
 * from a real seed.
 */
#include "tests/app/form_fixture.h"

#include "app/timage.h"

#include <QApplication>
#include <QEvent>
#include <QCheckBox>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using generator::DrawPicture;
using generator::RunOptions;
using generator::Surface;
using generator::TColor;

void QuickRandom::Reseed()
{
    ++runs;
    bounds.clear();
    if (onReseed)
        onReseed();
}

int QuickRandom::Random(int n)
{
    if (failing)
        throw std::runtime_error("no random numbers left");
    bounds.push_back(n);
    // Draws of 2 pick a horizontal sweep from -1.3; those of 200 put it at
    // height 0; those of 25 give coefficients of 1.
    switch (n) {
    case 2:
        return 1;
    case 200:
        return 100;
    case 25:
        return 12;
    default:
        return 0;
    }
}

int ChangingRepaints::Run(RunOptions options)
{
    options_ = options;
    // Only the count starts again. shown_ is kept, so the next run is compared with the last
    // picture, as on a real screen.
    changing_ = 0;
    DrawPicture(*this);
    return changing_;
}

void ChangingRepaints::RepaintNow()
{
    const std::vector<TColor> now(surface_.Bits(), surface_.Bits() + std::size_t{Surface::BaseWidth} * Surface::BaseHeight);
    // shown_ is empty before the first repaint, so that one counts even if the surface is blank.
    if (now != shown_) {
        ++changing_;
        shown_ = now;
    }
}

PaintCounter::PaintCounter(QWidget* widget)
{
    widget->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        ++paints;
        if (onPaint)
            onPaint();
    }
    // The filter sees the event before the widget does; false lets the widget paint as usual.
    return false;
}

CreatedForm::CreatedForm() : form(std::make_unique<TForm1>(random))
{
    // Installed before AfterConstruction, or the paints of the first run would be missed.
    picturePaints = std::make_unique<PaintCounter>(form->PictureArea());
    form->AfterConstruction();
}

void CreatedForm::Click(QPoint at, Qt::MouseButton button)
{
    QTest::mouseClick(form->windowHandle(), button, {}, at);
}

void CreatedForm::DoubleClick(QPoint at)
{
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, at);
}

void CreatedForm::Press(QPoint at)
{
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, at);
}

void CreatedForm::Release(QPoint at)
{
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, at);
}

SeededForm::SeededForm(std::uint32_t seed, RunOptions options)
    : random(seed), form(std::make_unique<TForm1>(random, [this] { return std::optional(random.Seed()); }))
{
    // Ticked before AfterConstruction, since a run reads its options when it starts.
    form->ExtraFormulaBox()->setChecked(options.extraFormula);
    form->IntensifyBox()->setChecked(options.intensify);
    form->AfterConstruction();
}

void AnswerNextMessageBox(ShownMessage& shown)
{
    // Runs from the event loop, including the one a modal box starts. With no box up it queues
    // itself again, so shown must outlive the wait.
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            AnswerNextMessageBox(shown);
            return;
        }
        shown = {box->windowTitle(), box->text()};
        box->accept();
    });
}

QStringList OptionArguments(RunOptions options)
{
    QStringList arguments;
    if (options.extraFormula)
        arguments.append(QStringLiteral("--extra"));
    if (options.intensify)
        arguments.append(QStringLiteral("--intensify"));
    return arguments;
}
