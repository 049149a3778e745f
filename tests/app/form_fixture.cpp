#include "form_fixture.h"

#include "timage.h"

#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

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

void ExpectRepaints(int paints, int repaints)
{
    EXPECT_LE(paints, repaints);
    EXPECT_GT(paints, repaints * 9 / 10);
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
    return false;
}

CreatedForm::CreatedForm() : form(std::make_unique<TForm1>(random))
{
    picturePaints = std::make_unique<PaintCounter>(form->Image1);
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
