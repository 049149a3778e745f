/*
 * Sends mouse input to a created window at fixed points and checks whether it led to new drawing
 * runs or to ticked boxes. ClickRouting plays a table of input functions and compares the number
 * of runs with the one each case expects. CheckBoxClick clicks a box twice and expects it to be
 * ticked, then clear, with no run at all. Both read the run count from the fixture's QuickRandom,
 * which already stands at 1 once the window is created.
 */
#include "tests/app/form_fixture.h"

#include <QCheckBox>

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace {

// Points of the window's client area.
constexpr QPoint InPicture{300, 200};
// The picture is 780 by 550 pixels counted from 0, so this is its last pixel.
constexpr QPoint PictureCorner{779, 549};
constexpr QPoint BesideCheckBox2{770, 25}; // in the corner, but on no check box
constexpr QPoint OnCheckBox1{670, 8};
constexpr QPoint OnCheckBox2{670, 25};
constexpr QPoint BelowPicture{400, 551}; // the form's own strip

struct ClickCase
{
    const char* name;
    std::function<void(CreatedForm&)> input;
    // Runs the input must add to the one that creation makes.
    int newRuns;
};

class ClickRouting : public testing::TestWithParam<ClickCase>
{
};

TEST_P(ClickRouting, StartsARunForEachLeftClickOnThePictureOnly)
{
    CreatedForm created;
    GetParam().input(created);
    // Creation has reseeded once already: a case with newRuns 2 passes when the total is 3.
    EXPECT_EQ(created.random.runs - 1, GetParam().newRuns);
    EXPECT_FALSE(created.form->ExtraFormulaBox()->isChecked());
    EXPECT_FALSE(created.form->IntensifyBox()->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickRouting,
    testing::Values(
        ClickCase{"LeftClick", [](CreatedForm& f) { f.Click(InPicture); }, 1},
        ClickCase{"LeftClickAtThePictureCorner", [](CreatedForm& f) { f.Click(PictureCorner); }, 1},
        ClickCase{"LeftClickBesideTheCheckBoxes", [](CreatedForm& f) { f.Click(BesideCheckBox2); }, 1},
        ClickCase{"ThreeSeparateClicks",
                  [](CreatedForm& f) {
                      for (int i = 0; i < 3; ++i)
                          f.Click(InPicture);
                  },
                  3},
        ClickCase{"DoubleClick", [](CreatedForm& f) { f.DoubleClick(InPicture); }, 1},
        ClickCase{"DoubleClickThenClick",
                  [](CreatedForm& f) {
                      // The double click gives one run, as in the case before, and the click after
                      // it must still give its own.
                      f.DoubleClick(InPicture);
                      f.Click(InPicture);
                  },
                  2},
        ClickCase{"ReleasedOutsideThePicture",
                  [](CreatedForm& f) {
                      // Press and release are sent apart so that they land on different widgets;
                      // neither half may start a run alone.
                      f.Press(InPicture);
                      f.Release(BelowPicture);
                  },
                  0},
        ClickCase{"PressedOutsideThePicture",
                  [](CreatedForm& f) {
                      f.Press(BelowPicture);
                      f.Release(InPicture);
                  },
                  0},
        ClickCase{"ClickBelowThePicture", [](CreatedForm& f) { f.Click(BelowPicture); }, 0},
        ClickCase{"RightClick", [](CreatedForm& f) { f.Click(InPicture, Qt::RightButton); }, 0},
        ClickCase{"MiddleClick", [](CreatedForm& f) { f.Click(InPicture, Qt::MiddleButton); }, 0}),
    CaseName());

struct CheckBoxCase
{
    const char* name;
    QPoint at;
    // The boxes expected after the first click; the second click must clear both.
    bool firstTicked;
    bool secondTicked;
};

class CheckBoxClick : public testing::TestWithParam<CheckBoxCase>
{
};

TEST_P(CheckBoxClick, TogglesTheBoxAndDrawsNothing)
{
    CreatedForm created;
    // Taken after creation, so the paints of the first run don't count.
    const int paints = created.picturePaints->paints;
    created.Click(GetParam().at);
    EXPECT_EQ(created.form->ExtraFormulaBox()->isChecked(), GetParam().firstTicked);
    EXPECT_EQ(created.form->IntensifyBox()->isChecked(), GetParam().secondTicked);
    EXPECT_EQ(created.random.runs, 1);

    // The same point again unticks the box, which leaves the window as it began for both boxes.
    created.Click(GetParam().at);
    EXPECT_FALSE(created.form->ExtraFormulaBox()->isChecked());
    EXPECT_FALSE(created.form->IntensifyBox()->isChecked());
    EXPECT_EQ(created.random.runs, 1);
    // Only the box itself is drawn anew, not the picture behind it.
    EXPECT_EQ(created.picturePaints->paints, paints);
}

INSTANTIATE_TEST_SUITE_P(Boxes, CheckBoxClick,
                         testing::Values(CheckBoxCase{"First", OnCheckBox1, true, false},
                                         CheckBoxCase{"Second", OnCheckBox2, false, true}),
                         CaseName());

} // namespace
