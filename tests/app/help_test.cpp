/*
 * Checks the window's help: the Keys and About boxes, their agreement with the shortcuts and the
 * manual page, and the hint at the first start. The box tests trigger a help action or key on a
 * fresh form and then look for visible message boxes among its children. The text tests collect
 * key names from one source and search for each in another, so a key added in one place only is
 * reported by name. The hint test depends on a stored setting that outlives a form.
 */
#include "app/first_start_hint.h"
#include "tests/app/form_fixture.h"
#include "app/help_text.h"
#include "app/help_menu.h"
#include "app/picture_menu.h"
#include "app/save_folder.h"
#include "app/window_settings.h"
#include "app/timage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QMessageBox>
#include <QTest>

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

using app::FirstStartHint;
using app::KeysHelpText;

namespace {

// The help boxes the window has open.
QList<QMessageBox*> OpenBoxes(const TForm1& form)
{
    QList<QMessageBox*> open;
    // A closed box may still be a child of the form, so only the visible ones count as open.
    for (QMessageBox* box : form.findChildren<QMessageBox*>())
        if (box->isVisible())
            open.append(box);
    return open;
}

// A key press goes to whichever widget has the focus, so F1 is tried from both check boxes: each
// must let it through to the window.
struct FocusCase
{
    const char* name;
    int focusedBox; // 1 or 2
};

class F1 : public testing::TestWithParam<FocusCase>
{
};

TEST_P(F1, ShowsTheKeysAndDrawsNothing)
{
    CreatedForm created;
    created.form->activateWindow();
    // A widget gets the keyboard focus only in an active window, so activation has to finish
    // before setFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(created.form.get()));
    QCheckBox* focused = GetParam().focusedBox == 1 ? created.form->ExtraFormulaBox() : created.form->IntensifyBox();
    focused->setFocus();

    QTest::keyClick(focused, Qt::Key_F1);

    const QList<QMessageBox*> open = OpenBoxes(*created.form);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.first()->windowTitle(), QStringLiteral("Keys"));
    // The one run is the picture drawn when the form was created.
    EXPECT_EQ(created.random.runs, 1);
    EXPECT_FALSE(created.form->ExtraFormulaBox()->isChecked());
    EXPECT_FALSE(created.form->IntensifyBox()->isChecked());
    open.first()->close();
}

INSTANTIATE_TEST_SUITE_P(Focus, F1,
                         testing::Values(FocusCase{"OnTheFirstBox", 1}, FocusCase{"OnTheSecondBox", 2}), CaseName());

TEST(KeysHelp, AskedForTwiceIsOneBox)
{
    CreatedForm created;
    created.form->HelpCommands()->Keys->trigger();
    // The first box is still open at this point, since triggering the action does not wait for it
    // to be closed. The second request must therefore reuse that box, while About below gets one
    // of its own.
    created.form->HelpCommands()->Keys->trigger();
    EXPECT_EQ(OpenBoxes(*created.form).size(), 1);
    created.form->HelpCommands()->About->trigger();
    EXPECT_EQ(OpenBoxes(*created.form).size(), 2);
}

// A shortcut added to the window without a line in the help fails here.
TEST(KeysHelp, NamesEveryShortcutOfTheWindowAndEveryOtherKey)
{
    CreatedForm created;
    created.form->HelpCommands()->Keys->trigger();
    const QList<QMessageBox*> open = OpenBoxes(*created.form);
    ASSERT_EQ(open.size(), 1);
    const QString text = open.first()->text();
    QStringList keys;
    for (const QAction* action : created.form->actions())
        keys.append(action->shortcut().toString(QKeySequence::NativeText));
    // The loop above finds only shortcuts that belong to actions of the window. Other keys and
    // mouse actions have to be listed here by hand.
    keys << QStringLiteral("Enter") << QStringLiteral("F5") << QStringLiteral("Esc") << QStringLiteral("Space")
         << QStringLiteral("Tab") << QStringLiteral("Right click") << QStringLiteral("dropped");
    for (const QString& key : keys)
        EXPECT_TRUE(text.contains(key)) << key.toStdString() << " is missing from " << text.toStdString();
    open.first()->close();
}

// The KEYS AND MOUSE section of the manual page, its escaped hyphens plain.
QString ManualPageKeys()
{
    QFile page(QStringLiteral(SELVANTO_MANUAL_PAGE));
    // An unreadable page and a missing section both give an empty string, which the caller turns
    // into a failure with a message.
    if (!page.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(page.readAll());
    const qsizetype start = text.indexOf(QStringLiteral(".SH KEYS AND MOUSE"));
    // The section ends at the next line that begins with .SH, so a key named elsewhere in the page
    // does not count.
    const qsizetype end = text.indexOf(QStringLiteral("\n.SH "), start + 1);
    return start < 0 ? QString() : text.mid(start, end - start).replace(QStringLiteral("\\-"), QStringLiteral("-"));
}

// Each key or mouse action the window's help names, one by one, is in the
// manual page too.
TEST(KeysHelp, AgreesWithTheManualPage)
{
    const QString page = ManualPageKeys();
    ASSERT_FALSE(page.isEmpty()) << "no KEYS AND MOUSE section in " SELVANTO_MANUAL_PAGE;
    // The match is lazy so that it stops at the first closing tag. A greedy one could run on to
    // the last cell of the same line and take the markup between as a key.
    const QRegularExpression keyCell(QStringLiteral("<td><b>(.*?)</b></td>"));
    int keys = 0;
    for (const QRegularExpressionMatch& cell : keyCell.globalMatch(KeysHelpText())) {
        // One cell may hold several keys separated by a comma and a space. Each is counted and
        // looked up separately, so one missing alternative is enough to fail.
        for (const QString& key : cell.captured(1).split(QStringLiteral(", "))) {
            ++keys;
            EXPECT_TRUE(page.contains(key)) << key.toStdString() << " is in the Keys box but not in the KEYS AND MOUSE of "
                                            << SELVANTO_MANUAL_PAGE;
        }
    }
    // If the markup of the help changed and the expression matched nothing, the loop would pass
    // without checking a single key. This floor catches that.
    EXPECT_GE(keys, 10);
}

TEST(AboutBox, GivesTheVersionAndNamesBothCheckBoxes)
{
    CreatedForm created;
    created.form->HelpCommands()->About->trigger();
    const QList<QMessageBox*> open = OpenBoxes(*created.form);
    ASSERT_EQ(open.size(), 1);
    const QString text = open.first()->text();
    EXPECT_EQ(open.first()->windowTitle(), QStringLiteral("About Selvanto"));
    // The names are read from the check boxes themselves, so a relabelled box must be renamed in
    // the About text too.
    for (const QString& part : {QStringLiteral("Selvanto " SELVANTO_VERSION), created.form->ExtraFormulaBox()->text(),
                                created.form->IntensifyBox()->text()})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    // The main window stays usable while the box is open.
    EXPECT_FALSE(open.first()->isModal());
    open.first()->close();
}

} // namespace

namespace {

// The hint at the first start goes at the first click on the picture, and
// later starts show none.
TEST(FirstStartHint, GoesAtTheFirstClickAndIsShownOnce)
{
    // Set before the form exists, because the setting is kept between forms and an earlier start
    // may have marked the hint as shown.
    WriteWindowSetting(WindowSetting::FirstStartHintShown, false);
    CreatedForm created;
    created.form->OfferFirstStartHint();
    auto* hint = created.form->findChild<QLabel*>(QStringLiteral("FirstStartHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), QStringLiteral("Right-click for the menu"));
    EXPECT_TRUE(created.form->PictureArea()->geometry().contains(hint->geometry()));
    QTest::mouseClick(created.form->PictureArea(), Qt::LeftButton, {}, QPoint(300, 200));
    // Waits for the label to disappear from the form's children, not merely to be hidden; that can
    // take a few turns of the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&created] { return !created.form->findChild<QLabel*>(QStringLiteral("FirstStartHint")); }));

    // A second form stands for the next start. It sees the setting the first one left behind, so
    // its offer must create no label.
    CreatedForm later;
    later.form->OfferFirstStartHint();
    EXPECT_EQ(later.form->findChild<QLabel*>(QStringLiteral("FirstStartHint")), nullptr);
}

} // namespace
