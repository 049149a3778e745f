/*
 * Pins down the window's geometry, colours, fonts and focus order in pixels, on a form that has
 * just been created. Positions are checked both through the widgets' own geometry and by asking
 * the form which child lies at a point, which also shows what is on top. The caption test measures
 * the text with the font really in use, so it depends on the fonts installed. The last test
 * maximises the window and reads colours from a grabbed image of it.
 */
#include "tests/app/form_fixture.h"
#include "app/timage.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace {

TEST(Layout, WindowHasItsTitleAndClientSizeAndCannotShrink)
{
    const CreatedForm created;
    const TForm1& form = *created.form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Генератор рисунков Selvanto"));
    EXPECT_EQ(form.size(), QSize(783, 552));
    EXPECT_EQ(form.minimumSize(), QSize(783, 552));
    // QWIDGETSIZE_MAX is Qt's default maximum and means that no upper limit was set.
    EXPECT_EQ(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(Layout, PictureFillsTheTopLeftUnderTheCheckBoxes)
{
    const CreatedForm created;
    const TForm1& form = *created.form;
    EXPECT_EQ(form.PictureArea()->geometry(), QRect(0, 0, 780, 550));
    // The boxes lie over the picture. The second ends at x = 760, so the point (770, 25) already
    // shows the picture, and (781, 551) is past its 780 by 550 pixels and hits no child.
    EXPECT_EQ(form.childAt(700, 8), form.ExtraFormulaBox());
    EXPECT_EQ(form.childAt(700, 25), form.IntensifyBox());
    EXPECT_EQ(form.childAt(770, 25), form.PictureArea());
    EXPECT_EQ(form.childAt(781, 551), nullptr);
}

struct BoxCase
{
    const char* name;
    int number;
    QRect geometry;
    const char* caption;
};

class CheckBoxLayout : public testing::TestWithParam<BoxCase>
{
};

TEST_P(CheckBoxLayout, IsAnUntickedTwoStateBoxWithRedTextOnBlackThatFitsItsCaption)
{
    const CreatedForm created;
    const QCheckBox* box = GetParam().number == 1 ? created.form->ExtraFormulaBox() : created.form->IntensifyBox();
    EXPECT_EQ(box->geometry(), GetParam().geometry);
    EXPECT_EQ(box->text(), QString::fromUtf8(GetParam().caption));
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isTristate());
    EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(box->palette().color(box->backgroundRole()), QColor(Qt::black));
    EXPECT_TRUE(box->autoFillBackground());
    EXPECT_EQ(box->font().pixelSize(), 11);
    // font() tells what was asked for, QFontInfo what the system supplied; both must be 11 pixels.
    EXPECT_EQ(QFontInfo(box->font()).pixelSize(), 11);

    // Asks the style how much room it leaves for the label beside the tick mark. initFrom() copies
    // only general widget state, so the text is filled in by hand.
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect label = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), label.width())
        << "the caption is cut off in " << QFontInfo(box->font()).family().toStdString();
    EXPECT_LE(box->fontMetrics().height(), label.height());
}

INSTANTIATE_TEST_SUITE_P(Boxes, CheckBoxLayout,
                         testing::Values(BoxCase{"First", 1, QRect(664, 0, 113, 17), "дополн. формула"},
                                         BoxCase{"Second", 2, QRect(664, 16, 97, 17), "усилить расчет"}),
                         CaseName());

TEST(Layout, TabOrderRunsFromTheFirstBoxToTheSecond)
{
    const CreatedForm created;
    EXPECT_EQ(created.form->ExtraFormulaBox()->nextInFocusChain(), created.form->IntensifyBox());
    // The picture takes no focus by Tab or by click, so the keys stay with the boxes.
    EXPECT_EQ(created.form->PictureArea()->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(created.form->ExtraFormulaBox()->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_NE(created.form->IntensifyBox()->focusPolicy() & Qt::TabFocus, 0);
}

TEST(Layout, MaximisingLeavesThePictureAtTheTopLeftInTheFormColour)
{
    CreatedForm created;
    created.form->showMaximized();
    // The window system resizes the window some time after showMaximized() returns, so wait for
    // both sides to grow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return created.form->width() > 783 && created.form->height() > 552; }));
    EXPECT_EQ(created.form->PictureArea()->geometry(), QRect(0, 0, 780, 550));

    const QImage shown = created.form->grab().toImage();
    const QColor formColour = created.form->palette().color(QPalette::Window);
    // One point to the right of the picture and one below it show the bare form; the third lies
    // inside the picture and must differ.
    EXPECT_EQ(shown.pixelColor(790, 100), formColour);
    EXPECT_EQ(shown.pixelColor(100, 560), formColour);
    EXPECT_NE(shown.pixelColor(100, 100), formColour);
}

} // namespace
