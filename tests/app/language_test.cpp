/*
 * Checks the texts of the window, its menu and its message boxes in Russian and in English. A test
 * picks the language first and builds the form after that, so the form gets its texts in that
 * language. The Russian tests hold a guard object that switches back to English at their end,
 * which keeps the choice from leaking into later tests. Menu lines are compared in full, while
 * long tooltips are compared by their beginning.
 */
#include "tests/app/form_fixture.h"
#include "app/history_menu.h"
#include "app/interface_language.h"
#include "app/help_menu.h"
#include "app/picture_menu.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using app::UseLanguage;

namespace {

constexpr std::uint32_t Seed = 43210987;
constexpr QPoint InPicture{300, 200};

// The window speaks Russian while it lives, English again afterwards.
class InRussian
{
public:
    InRussian() { UseLanguage(QLocale(QLocale::Russian, QLocale::Russia)); }
    ~InRussian() { UseLanguage(QLocale::c()); }
    // A copy would switch the language back when it died, while the first object still needed
    // Russian.
    InRussian(const InRussian&) = delete;
    InRussian& operator=(const InRussian&) = delete;
};

TEST(RussianWindow, HasARussianMenuThatNamesTheOptionsByTheCheckBoxCaptions)
{
    // Declared before the form, so it is destroyed after it: the form lives wholly in Russian.
    const InRussian language;
    SeededForm seeded(Seed, {true, false});
    seeded.form->ContextMenu()->popup(seeded.form->mapToGlobal(InPicture));
    QStringList lines;
    // Separators are actions with an empty text, so they appear in the list as "" and their places
    // are checked too.
    for (const QAction* action : seeded.form->ContextMenu()->actions())
        lines.append(action->text());
    // The last line follows from the seeded form: its number is Seed, and {true, false} reads as
    // the first option on and the second off.
    EXPECT_EQ(lines, (QStringList{"Новый рисунок", "Открыть рисунок…", "", "Назад", "Вперёд", "Недавние рисунки", "Показанные заставкой", "", "В избранное", "Избранное", "Рисунки…", "",
                                  "Сохранить рисунок…", "Копировать рисунок", "Копировать начальное число", "Сохранить анимацию…",
                                  "Сохранить большой рисунок…", "Сохранить для этого экрана…", "", "Во весь экран", "Во всё окно", "Темп роста",
                                  "Слайд-шоу, 10 с между рисунками", "Пропускать скучные рисунки", "…и для моих щелчков", "", "Клавиши", "О программе Selvanto", "Выход", "",
                                  "Начальное число 43210987 · дополн. формула вкл. · усилить расчет выкл."}));
    seeded.form->ContextMenu()->close();
}

TEST(RussianWindow, KeepsItsTitleAndCheckBoxCaptions)
{
    const InRussian language;
    CreatedForm created;
    EXPECT_EQ(created.form->windowTitle(), QStringLiteral("Генератор рисунков Selvanto"));
    EXPECT_EQ(created.form->ExtraFormulaBox()->text(), QStringLiteral("дополн. формула"));
    EXPECT_EQ(created.form->IntensifyBox()->text(), QStringLiteral("усилить расчет"));
    EXPECT_TRUE(created.form->ExtraFormulaBox()->toolTip().startsWith(QStringLiteral("Дополнительная формула: ")));
    EXPECT_TRUE(created.form->IntensifyBox()->toolTip().startsWith(QStringLiteral("Усилить расчёт: ")));
}

TEST(RussianWindow, ShowsItsErrorsInRussian)
{
    const InRussian language;
    CreatedForm created;
    // Stands in for the file dialog and answers at once with a name whose ending the animation
    // command refuses.
    created.form->PictureCommands()->chooseSaveFile = [](const QString&, const QString&, const QString&) {
        return QStringLiteral("/tmp/growth.bmp");
    };
    ShownMessage shown;
    // Set up before the command runs, because the text is read as soon as trigger() returns.
    AnswerNextMessageBox(shown);
    created.form->PictureCommands()->SaveAnimation->trigger();
    EXPECT_EQ(shown.text, QStringLiteral("Анимация сохраняется как .gif или .webp, а не как «/tmp/growth.bmp»."));
}

// The Keys box names the keys as the menu shows them, in Qt's Russian.
TEST(RussianWindow, KeysBoxNamesTheKeysAsTheMenuDoes)
{
    const InRussian language;
    CreatedForm created;
    created.form->HelpCommands()->Keys->trigger();
    // The box is still open when trigger() returns and is a child of the form, which is how it is
    // found here.
    auto* box = created.form->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    for (const QAction* command : {created.form->HistoryCommands()->Back, created.form->HistoryCommands()->Forward}) {
        // NativeText gives key names in the current translation; the portable form would stay
        // English and miss the box's Russian text.
        const QString shown = command->shortcut().toString(QKeySequence::NativeText);
        EXPECT_TRUE(box->text().contains(shown)) << shown.toStdString() << " is not in " << box->text().toStdString();
    }
    box->close();
}

// Qt's own texts, such as a dialog's buttons, come from Qt's translation.
TEST(RussianWindow, HasQtsOwnButtonsInRussian)
{
    const InRussian language;
    CreatedForm created;
    created.form->HelpCommands()->Keys->trigger();
    auto* box = created.form->findChild<QMessageBox*>();
    // Stops before the pointer is used if no box was opened.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Клавиши"));
    EXPECT_EQ(box->button(QMessageBox::Close)->text(), QStringLiteral("Закрыть"));
    box->close();
}

TEST(EnglishWindow, IsWhatTheCLocaleGets)
{
    // Set outright, so that the result does not depend on the language an earlier test used.
    UseLanguage(QLocale::c());
    CreatedForm created;
    EXPECT_EQ(created.form->PictureCommands()->SavePicture->text(), QStringLiteral("Save picture…"));
    // The captions stay Russian; their tooltips say in the user's language
    // what each box does.
    EXPECT_TRUE(created.form->ExtraFormulaBox()->toolTip().startsWith(QStringLiteral("Extra formula: ")));
    EXPECT_TRUE(created.form->IntensifyBox()->toolTip().startsWith(QStringLiteral("Intensify: ")));
}

} // namespace
