#include "tests/support/case_name.h"
#include "tests/support/renderer_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// What a scratch folder holds, by name: each entry's type and, for a device,
// its number, so that a node replaced by a file of the same name shows.
QStringList Nodes(const QString& folder)
{
    QStringList nodes;
    for (const QString& name : FolderEntries(folder)) {
        struct stat status{};
        if (::lstat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &status) != 0)
            return {QStringLiteral("cannot stat ") + name};
        nodes << QStringLiteral("%1 %2 %3").arg(name).arg(status.st_mode & S_IFMT).arg(status.st_rdev);
    }
    return nodes;
}

bool MakeNode(const QString& path, mode_t mode, dev_t device = 0)
{
    return ::mknod(QFile::encodeName(path).constData(), mode, device) == 0;
}

struct TargetCase
{
    const char* name;
    // Fills the scratch folder before the run; false when it could not.
    std::function<bool(const QDir&)> prepare;
    QStringList arguments; // {dir} stands for the scratch folder
    const char* message;    // what the one line of standard error says
};

struct FullDiskCase
{
    const char* name;
    QStringList arguments;
    const char* fileName;
};

// Every case is refused before a single picture is drawn, with one line,
// exit status 2, and the scratch folder exactly as it was: the nodes in
// place, no picture, no temporary file.
class OutputTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(OutputTarget, IsRefusedBeforeDrawingAndLeftAsItWas)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making device nodes needs root";
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    ASSERT_TRUE(GetParam().prepare(QDir(scratch.path())));
    const QStringList before = Nodes(scratch.path());

    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings(QStringLiteral("{dir}"), scratch.path());
    const RendererRun run = RunRenderer(arguments, scratch.path());

    ExpectRefusedInOneLine(run);
    QString message = QString::fromUtf8(GetParam().message);
    message.replace(QStringLiteral("{dir}"), scratch.path());
    EXPECT_TRUE(run.standardError.contains(message)) << qPrintable(run.standardError);
    EXPECT_EQ(Nodes(scratch.path()), before);
}

const auto Nothing = [](const QDir&) { return true; };
const QString LongName = QString(300, QLatin1Char('n')) + QStringLiteral(".png");
// Fits the file system's 255 bytes, but not with the 7 of the temporary
// name the file is written under beside it.
const QString NameWithoutRoomForTheTemporary = QString(246, QLatin1Char('n')) + QStringLiteral(".gif");
const QString LongPath = QStringLiteral("{dir}/") + QString(200, QLatin1Char('d')).append(QLatin1Char('/')).repeated(21)
    + QStringLiteral("p.png");

INSTANTIATE_TEST_SUITE_P(
    Renderer, OutputTarget,
    ::testing::Values(
        TargetCase{"Fifo", [](const QDir& dir) { return MakeNode(dir.filePath("pipe"), S_IFIFO | 0644); },
                   {"--seed", "5", "-o", "{dir}/pipe"},
                   "-o/--output takes the name of a regular file or of a new one; '{dir}/pipe' is a FIFO"},
        TargetCase{"CharacterDevice", [](const QDir& dir) { return MakeNode(dir.filePath("null"), S_IFCHR | 0666, makedev(1, 3)); },
                   {"--seed", "5", "-o", "{dir}/null"},
                   "-o/--output takes the name of a regular file or of a new one; '{dir}/null' is a character device"},
        TargetCase{"AnimationOntoADevice",
                   [](const QDir& dir) { return MakeNode(dir.filePath("null.gif"), S_IFCHR | 0666, makedev(1, 3)); },
                   {"--seed", "5", "--animate", "{dir}/null.gif"},
                   "--animate takes the name of a regular file or of a new one; '{dir}/null.gif' is a character device"},
        TargetCase{"AnimationOntoAFifoAfterAGoodPng",
                   [](const QDir& dir) { return MakeNode(dir.filePath("pipe.webp"), S_IFIFO | 0644); },
                   {"--seed", "5", "-o", "{dir}/good.png", "--animate", "{dir}/pipe.webp"}, "'{dir}/pipe.webp' is a FIFO"},
        TargetCase{"LinkToADevice",
                   [](const QDir& dir) {
                       return MakeNode(dir.filePath("null"), S_IFCHR | 0666, makedev(1, 3))
                           && QFile::link(dir.filePath("null"), dir.filePath("link.png"));
                   },
                   {"--seed", "5", "-o", "{dir}/link.png"}, "'{dir}/link.png' is a character device"},
        TargetCase{"Folder", [](const QDir& dir) { return dir.mkdir("folder"); }, {"--seed", "5", "-o", "{dir}/folder"},
                   "-o/--output takes the name of a regular file or of a new one; '{dir}/folder' is a folder"},
        TargetCase{"NameTooLong", Nothing, {"--seed", "5", "-o", LongName},
                   "-o/--output takes a file name of at most 248 bytes here"},
        TargetCase{"NameWithoutRoomForTheTemporaryName", Nothing, {"--seed", "5", "--animate", NameWithoutRoomForTheTemporary},
                   "--animate takes a file name of at most 248 bytes here, since the file is written beside itself under "
                   "a name 7 bytes longer; '"},
        TargetCase{"BatchNameTooLong", Nothing, {"--seed", "5", "--count", "2", "-o", QString(250, QLatin1Char('n')) + "{seed}"},
                   "-o/--output takes a file name of at most 248 bytes here"},
        TargetCase{"PathTooLong", Nothing, {"--seed", "5", "-o", LongPath}, "File name too long"},
        // A picture is a .png and an animation a .gif or .webp, so only a link
        // makes one file of them.
        TargetCase{"PictureLinkedToTheAnimation", [](const QDir& dir) { return QFile::link(dir.filePath("same.gif"), dir.filePath("same.png")); },
                   {"--seed", "5", "--animate", "{dir}/same.gif", "-o", "{dir}/same.png"},
                   "--animate ('{dir}/same.gif') and -o/--output ('{dir}/same.png') name the same file"},
        TargetCase{"SameFileSpeltTwoWays", [](const QDir& dir) { return QFile::link("same.gif", dir.filePath("same.png")); },
                   {"--seed", "5", "--animate", "same.gif", "-o", "./same.png"},
                   "--animate ('same.gif') and -o/--output ('./same.png') name the same file"},
        TargetCase{"SameFileThroughAFolderLink",
                   [](const QDir& dir) {
                       return dir.mkdir("real") && QFile::link(dir.filePath("real"), dir.filePath("alias"))
                           && QFile::link("a.webp", dir.filePath("real/a.png"));
                   },
                   {"--seed", "5", "--animate", "real/a.webp", "-o", "alias/a.png"}, "name the same file"},
        TargetCase{"PatternsMeetForTheSeed", [](const QDir& dir) { return QFile::link("a5.gif", dir.filePath("a5.png")); },
                   {"--seed", "5", "--animate", "a5.gif", "-o", "a{seed}.png"},
                   "--animate ('a5.gif') and -o/--output ('a5.png') name the same file"},
        TargetCase{"BatchNamesMeetThroughDotDot", [](const QDir& dir) { return dir.mkdir("1") && dir.mkdir("2"); },
                   {"--seed", "1", "--count", "2", "-o", "{seed}/../p.png"},
                   "-o/--output names the same file for seed 1 ('1/../p.png') and seed 2 ('2/../p.png')"},
        TargetCase{"BatchNamesMeetThroughALink", [](const QDir& dir) { return QFile::link("p8.png", dir.filePath("p9.png")); },
                   {"--seed", "7", "--count", "3", "-o", "p{seed}.png"},
                   "-o/--output names the same file for seed 9 ('p9.png') and seed 8 ('p8.png')"}),
    CaseName());

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

// A small tmpfs mounted over a scratch folder in a mount namespace of the
// run's own, so the disk is full for the renderer alone and is gone with it.
// The shell lists what the run left there before the namespace ends.
TEST_P(FullDisk, NamesTheSystemsReasonExitOneNothingLeft)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QProcess process;
    process.start(QStringLiteral("unshare"),
                  QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                              QStringLiteral("mount -t tmpfs -o size=16k selvanto \"$0\" && cd \"$0\" || exit 99; "
                                             "\"$@\"; status=$?; ls -A | sed 's/^/left: /'; exit $status"),
                              scratch.path(), QStringLiteral(SELVANTO_RENDER_PROGRAM)}
                      + GetParam().arguments);
    ASSERT_TRUE(process.waitForFinished(120'000));
    ASSERT_NE(process.exitCode(), 99) << "could not mount a tmpfs: " << process.readAllStandardError().constData();

    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardError().toStdString(),
              std::string("selvanto-render: cannot write '") + GetParam().fileName + "': No space left on device\n");
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
    EXPECT_TRUE(FolderEntries(scratch.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, FullDisk,
    ::testing::Values(FullDiskCase{"Gif", {"--seed", "5", "--animate", "a.gif"}, "a.gif"},
                      FullDiskCase{"WebP", {"--seed", "5", "--animate", "a.webp"}, "a.webp"}),
    CaseName());

} // namespace
