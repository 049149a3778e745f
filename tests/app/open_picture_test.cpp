/*
 * Opens picture files in the window, by a drop or as a command line argument, and compares the
 * result with what the renderer program draws from the same file. For good files the renderer
 * first writes a picture, then draws it again from that file, and the window must match the second
 * drawing pixel for pixel. For bad files the window must explain the trouble in a message box and
 * keep its picture. A dropped file is handled after the drop event has returned, so those tests
 * wait for the outcome.
 */
#include "tests/app/form_fixture.h"
#include "app/timage.h"

#include "app/selvanto_command_line.h"
#include "picture_files/picture_metadata.h"
#include "surface_image/surface_image.h"

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "tests/support/case_name.h"
#include "tests/support/renderer_process.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using generator::RunOptions;
using picture::PictureRecipe;
using picture_files::ReadPictureRecipe;
using surface_image::SurfaceRgbCopy;

namespace {

// A picture file the renderer wrote, and the way to open it in the window.
struct OpenCase
{
    const char* name;
    QStringList rendering; // the renderer's arguments besides -o
    // What the two check boxes must show afterwards; it has to agree with the flags in rendering.
    RunOptions options;
    // Empty when the picture was made from given draws and so has no seed.
    std::optional<std::uint32_t> seed;
    bool dropped; // else given on the command line
};

// Plays a drop of one local file: the enter event has to be accepted before the drop is sent. The
// mime data is a local that both events point to, so it must outlive them. A failed ASSERT leaves
// only this function, and the calling test goes on.
void Drop(QWidget& window, const QString& fileName)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fileName)});
    const QPoint at(300, 200);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    ASSERT_TRUE(drop.isAccepted());
}

class OpenedPicture : public testing::TestWithParam<OpenCase>
{
};

// The window draws the file's picture again in place of a new one, so its
// own random source is not asked; the picture after it is a new one again.
TEST_P(OpenedPicture, IsDrawnAgainAsTheRendererDrawsItWithTheCheckBoxesSet)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("saved.png"));
    // The renderer's arguments get the output name appended, so a case must not give -o itself.
    const RendererRun saving = RunRenderer(GetParam().rendering + QStringList{"-o", file});
    ASSERT_EQ(saving.exitCode, 0) << qPrintable(saving.standardError);
    const QString again = folder.filePath(QStringLiteral("again.png"));
    const RendererRun drawingAgain = RunRenderer({"--from", file, "-o", again});
    ASSERT_EQ(drawingAgain.exitCode, 0) << qPrintable(drawingAgain.standardError);

    const PictureRecipe kept = ReadPictureRecipe(file);
    QuickRandom random;
    TForm1 form(random);
    if (GetParam().dropped) {
        // This draws the form's first picture, so there is one for the dropped file to replace.
        form.AfterConstruction();
        Drop(form, file);
        // A finished picture alone proves nothing, since the first one counts as finished too.
        // Comparing the draws tells when the file's picture has taken its place.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.Controller().Finished() && form.Controller().Finished()->draws == kept.draws; }, 60000));
    } else {
        const FirstPicture first = FirstPictureOf({QStringLiteral("selvanto"), file});
        ASSERT_TRUE(first.replay);
        // The replay must be handed over before AfterConstruction(), which draws the first picture
        // and takes this one in place of a new one.
        form.Controller().OpenNext(*first.replay);
        form.AfterConstruction();
    }

    // QImage treats images of different formats as unequal, so the file is converted to RGB888
    // before the comparison.
    EXPECT_EQ(SurfaceRgbCopy(form.PictureArea()->Canvas()), QImage(again).convertToFormat(QImage::Format_RGB888));
    EXPECT_EQ(form.ExtraFormulaBox()->isChecked(), GetParam().options.extraFormula);
    EXPECT_EQ(form.IntensifyBox()->isChecked(), GetParam().options.intensify);
    ASSERT_TRUE(form.Controller().Finished());
    EXPECT_EQ(form.Controller().Finished()->seed, GetParam().seed);
    EXPECT_EQ(form.Controller().Finished()->draws, kept.draws);
    // Remembered rather than fixed, because a dropped file comes after a first picture and one
    // from the command line does not.
    const int runs = random.runs;

    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_EQ(random.runs, runs + 1);
    // The click's picture comes straight from the random source, so the file's seed must not
    // linger.
    EXPECT_EQ(form.Controller().Finished()->seed, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenedPicture,
    testing::Values(OpenCase{"SeedOnTheCommandLine", {"--seed", "1000"}, {}, 1000, false},
                    OpenCase{"SeedDropped", {"--seed", "1000"}, {}, 1000, true},
                    OpenCase{"OptionsOnTheCommandLine", {"--seed", "5", "--extra", "--intensify"}, {true, true}, 5, false},
                    OpenCase{"OptionsDropped", {"--seed", "5", "--extra", "--intensify"}, {true, true}, 5, true},
                    OpenCase{"DrawsDropped", {"--draws", "1234,3,4,5,6,1,0,40,160", "--extra"}, {true, false}, std::nullopt, true}),
    CaseName());

struct BadDropCase
{
    const char* name;
    // A function, so that a case can make its file when the test runs and not when the cases are
    // listed.
    std::function<QString()> file;
    const char* complaint;
};

QString Named(const char* file)
{
    return QString::fromUtf8(file);
}

// A FIFO blocks a reader that opens it for good: the window would freeze.
QString AFifo()
{
    // Static, so the folder and the FIFO in it outlast this call and are removed when the process
    // ends.
    static const QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("fifo.png"));
    // The folder is kept between calls, so a second call finds the FIFO and leaves it alone.
    if (!QFileInfo::exists(fifo))
        ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    return fifo;
}

class BadDrop : public testing::TestWithParam<BadDropCase>
{
};

TEST_P(BadDrop, IsShownInAMessageBoxAndThePictureStays)
{
    CreatedForm created;
    const QImage before = SurfaceRgbCopy(created.form->PictureArea()->Canvas());
    ShownMessage shown;
    AnswerNextMessageBox(shown);
    Drop(*created.form, GetParam().file());
    // The complaint comes some time after the drop, so wait until the box has delivered its text.
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return !shown.text.isEmpty(); }, 60000));

    EXPECT_EQ(shown.title, QStringLiteral("Selvanto"));
    EXPECT_TRUE(shown.text.contains(QString::fromUtf8(GetParam().complaint))) << shown.text.toStdString();
    // Neither the drop nor the error may start a run; the 1 is the picture from creation.
    EXPECT_EQ(created.random.runs, 1);
    EXPECT_EQ(SurfaceRgbCopy(created.form->PictureArea()->Canvas()), before);
    EXPECT_TRUE(created.form->Controller().Finished());
}

// The cases cover a file that is not a PNG, a real PNG without parameters (the icon), a path that
// does not exist and a FIFO.
INSTANTIATE_TEST_SUITE_P(Files, BadDrop,
                         testing::Values(BadDropCase{"NotAPng", [] { return Named(SELVANTO_NOT_A_PNG); }, "is not a PNG file"},
                                         BadDropCase{"PngWithoutParameters", [] { return Named(SELVANTO_ICON); },
                                                     "holds no picture parameters"},
                                         BadDropCase{"Missing", [] { return Named("/nonexistent/picture.png"); }, "cannot read"},
                                         BadDropCase{"Fifo", AFifo, "it is a FIFO, not a regular file"}),
                         CaseName());

} // namespace
