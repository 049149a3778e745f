/*
 * Checks that one command line gives the same picture in the window and in the renderer.
 * WindowFromCommandLine turns the arguments into a seed and options and lets a window draw with
 * them; Rendered passes the arguments to the renderer and reads its PNG back. The parameterised
 * tests compare the two images, first for the given arguments and then for the text that Copy seed
 * puts on the clipboard. The last test gives no seed and follows the options into the next
 * picture.
 */
#include "tests/app/form_fixture.h"
#include "app/timage.h"

#include "app/picture_menu.h"
#include "app/selvanto_command_line.h"
#include "surface_image/surface_image.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "tests/support/case_name.h"
#include "tests/support/renderer_process.h"

#include <gtest/gtest.h>

using generator::RunOptions;
using generator::SeededRandom;
using surface_image::SurfaceRgbCopy;

namespace {

constexpr std::uint32_t Seed = 43200000;

// A main window made as the program makes it for this command line.
struct WindowFromCommandLine
{
    // Members are initialised in the order of their declaration, and each needs the one before:
    // random takes first.seed, and form refers to random. The lambda captures this, so the object
    // must stay where it was built.
    explicit WindowFromCommandLine(const QStringList& arguments)
        : first(FirstPictureOf(QStringList{QStringLiteral("selvanto")} + arguments)), random(first.seed),
          form(std::make_unique<TForm1>(random, [this] { return std::optional(random.Seed()); }))
    {
        // Chosen before AfterConstruction, because that call already draws the first picture.
        form->Controller().ChooseOptions(first.options);
        form->AfterConstruction();
    }

    FirstPicture first;
    SeededRandom random;
    // Declared last and so destroyed first, while the random source it refers to still exists.
    std::unique_ptr<TForm1> form;
};

QImage Rendered(const QStringList& arguments)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("rendered.png"));
    const RendererRun run = RunRenderer(arguments + QStringList{QStringLiteral("-o"), file});
    // EXPECT rather than ASSERT, which can't be used in a function that returns a value.
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    // Read before the temporary folder is deleted on return. The conversion matches
    // SurfaceRgbCopy's format, since images in different formats don't compare equal.
    return QImage(file).convertToFormat(QImage::Format_RGB888);
}

struct FirstCase
{
    const char* name;
    RunOptions options;
    const char* copied; // what Copy seed puts on the clipboard
};

class FirstPictureWithOptions : public testing::TestWithParam<FirstCase>
{
};

// The options of the command line are the first picture's, ticked in the
// check boxes; the renderer draws the same picture from the same line.
TEST_P(FirstPictureWithOptions, IsTheRenderersPictureWithTheBoxesTicked)
{
    const QStringList arguments = QStringList{QStringLiteral("--seed"), QString::number(Seed)} + OptionArguments(GetParam().options);
    const WindowFromCommandLine window(arguments);

    EXPECT_EQ(window.form->ExtraFormulaBox()->isChecked(), GetParam().options.extraFormula);
    EXPECT_EQ(window.form->IntensifyBox()->isChecked(), GetParam().options.intensify);
    // Stops the test here if no picture was finished, as the next lines dereference the optional.
    ASSERT_TRUE(window.form->Controller().Finished());
    EXPECT_EQ(window.form->Controller().Finished()->seed, Seed);
    EXPECT_EQ(window.form->Controller().Finished()->options.extraFormula, GetParam().options.extraFormula);
    EXPECT_EQ(window.form->Controller().Finished()->options.intensify, GetParam().options.intensify);
    EXPECT_EQ(SurfaceRgbCopy(window.form->PictureArea()->Canvas()), Rendered(arguments));
}

// Copy seed gives a command line that either program takes and that draws
// the picture on the screen again.
TEST_P(FirstPictureWithOptions, CopiedSeedRedrawsItInBothPrograms)
{
    const WindowFromCommandLine window(QStringList{QStringLiteral("--seed"), QString::number(Seed)} + OptionArguments(GetParam().options));
    const QImage shown = SurfaceRgbCopy(window.form->PictureArea()->Canvas());
    // Emptied so that text from an earlier case can't pass for this one's.
    QGuiApplication::clipboard()->clear();
    window.form->PictureCommands()->CopySeed->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, QString::fromUtf8(GetParam().copied));

    // The text holds arguments alone: "--seed 43200000 --extra" splits into three words, which go
    // unchanged to the renderer and to a second window.
    const QStringList arguments = copied.split(QLatin1Char(' '));
    EXPECT_EQ(Rendered(arguments), shown);
    const WindowFromCommandLine again(arguments);
    EXPECT_EQ(SurfaceRgbCopy(again.form->PictureArea()->Canvas()), shown);
    EXPECT_EQ(again.form->ExtraFormulaBox()->isChecked(), GetParam().options.extraFormula);
    EXPECT_EQ(again.form->IntensifyBox()->isChecked(), GetParam().options.intensify);
}

INSTANTIATE_TEST_SUITE_P(Options, FirstPictureWithOptions,
                         testing::Values(FirstCase{"Neither", {false, false}, "--seed 43200000"},
                                         FirstCase{"ExtraFormula", {true, false}, "--seed 43200000 --extra"},
                                         FirstCase{"Intensify", {false, true}, "--seed 43200000 --intensify"},
                                         FirstCase{"Both", {true, true}, "--seed 43200000 --extra --intensify"}),
                         CaseName());

// The options stay ticked for the pictures after the first, which take
// their seeds from the clock.
TEST(FirstPictureOptions, StayTickedForTheNextPicture)
{
    const WindowFromCommandLine window({QStringLiteral("--extra"), QStringLiteral("--intensify")});
    // With no fixed seed there is no known image to compare, so only the options are checked.
    EXPECT_EQ(window.first.seed, std::nullopt);
    window.form->Image1Click();
    ASSERT_TRUE(window.form->Controller().Finished());
    EXPECT_TRUE(window.form->Controller().Finished()->options.extraFormula);
    EXPECT_TRUE(window.form->Controller().Finished()->options.intensify);
    EXPECT_TRUE(window.form->ExtraFormulaBox()->isChecked());
    EXPECT_TRUE(window.form->IntensifyBox()->isChecked());
}

} // namespace
