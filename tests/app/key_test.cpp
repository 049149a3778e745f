/*
 * Sends key presses to a shown window and checks what they do to its visibility, its focus, its
 * check boxes and the number of pictures drawn. Each test makes its own form, activates it and
 * waits for that before any key is sent, because focus is settled only in an active window. The
 * form's random source counts the runs, and the picture drawn at creation is already one of them.
 * The window's own keys, the quit shortcut and the keys that belong to the check boxes are tested
 * apart.
 */
#include "tests/app/form_fixture.h"
#include "app/full_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase
{
    const char* name;
    Qt::Key key;
    // Counts the runs the key starts, without the one made at creation.
    int newRuns;
    bool closes;
};

class KeyOnTheWindow : public testing::TestWithParam<KeyCase>
{
};

// The focused check box leaves these keys to the window.
TEST_P(KeyOnTheWindow, ClosesOnEscapeAndDrawsOnEnterAndF5)
{
    CreatedForm created;
    created.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(created.form.get()));
    // The test means something only if the first box has the focus, so a different start ends it
    // here.
    ASSERT_EQ(QApplication::focusWidget(), created.form->ExtraFormulaBox());

    // The key goes to the box and not to the form, so it reaches the window only if the box passes
    // it on.
    QTest::keyClick(created.form->ExtraFormulaBox(), GetParam().key);
    EXPECT_EQ(created.random.runs - 1, GetParam().newRuns);
    EXPECT_EQ(created.form->isVisible(), !GetParam().closes);
    EXPECT_FALSE(created.form->ExtraFormulaBox()->isChecked());
}

// The letter and F1 are the counterexamples: neither draws a picture or closes the window.
INSTANTIATE_TEST_SUITE_P(Keys, KeyOnTheWindow,
                         testing::Values(KeyCase{"Escape", Qt::Key_Escape, 0, true},
                                         KeyCase{"Return", Qt::Key_Return, 1, false},
                                         KeyCase{"Enter", Qt::Key_Enter, 1, false},
                                         KeyCase{"F5", Qt::Key_F5, 1, false},
                                         KeyCase{"Letter", Qt::Key_A, 0, false},
                                         KeyCase{"F1", Qt::Key_F1, 0, false}),
                         CaseName());

// Ctrl+Q quits where Esc would only leave full screen.
TEST(QuitKey, ClosesTheWindowAndFullScreenAlike)
{
    for (const bool fullScreen : {false, true}) {
        // A fresh form for each pass, since the key closes the one before.
        CreatedForm created;
        if (fullScreen)
            created.form->FullScreenMode()->Toggle();
        created.form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(created.form.get()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_FALSE(created.form->isVisible()) << (fullScreen ? "full screen" : "window");
        // Still the single run from creation: quitting draws nothing, in full screen too.
        EXPECT_EQ(created.random.runs, 1);
    }
}

struct FocusCase
{
    const char* name;
    Qt::Key key;
    int focusedBox; // 1 or 2
};

class KeyOnACheckBox : public testing::TestWithParam<FocusCase>
{
};

TEST_P(KeyOnACheckBox, MovesTheFocusBetweenTheBoxesAndDrawsNothing)
{
    CreatedForm created;
    created.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(created.form.get()));

    QTest::keyClick(QApplication::focusWidget(), GetParam().key);
    // 1 picks the first box, and any other number the second.
    const QCheckBox* expected = GetParam().focusedBox == 1 ? created.form->ExtraFormulaBox() : created.form->IntensifyBox();
    EXPECT_EQ(QApplication::focusWidget(), expected);
    EXPECT_EQ(created.random.runs, 1);
}

// The focus starts on the first box, so Up and Left reach the second by wrapping round.
INSTANTIATE_TEST_SUITE_P(Keys, KeyOnACheckBox,
                         testing::Values(FocusCase{"Tab", Qt::Key_Tab, 2},
                                         FocusCase{"Down", Qt::Key_Down, 2},
                                         FocusCase{"Right", Qt::Key_Right, 2},
                                         FocusCase{"Up", Qt::Key_Up, 2},
                                         FocusCase{"Left", Qt::Key_Left, 2}),
                         CaseName());

// Ticks the first box, then ticks and unticks the second. The first must stay ticked through both
// presses on its neighbour, and the run count must stay at 1, as a changed option does not draw by
// itself.
TEST(KeyOnACheckBox, SpaceTogglesTheFocusedBoxOnly)
{
    CreatedForm created;
    created.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(created.form.get()));

    QTest::keyClick(created.form->ExtraFormulaBox(), Qt::Key_Space);
    EXPECT_TRUE(created.form->ExtraFormulaBox()->isChecked());
    QTest::keyClick(created.form->ExtraFormulaBox(), Qt::Key_Tab);
    QTest::keyClick(created.form->IntensifyBox(), Qt::Key_Space);
    EXPECT_TRUE(created.form->IntensifyBox()->isChecked());
    QTest::keyClick(created.form->IntensifyBox(), Qt::Key_Space);
    EXPECT_FALSE(created.form->IntensifyBox()->isChecked());
    EXPECT_TRUE(created.form->ExtraFormulaBox()->isChecked());
    EXPECT_EQ(created.random.runs, 1);
}

} // namespace
