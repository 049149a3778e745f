#include "render/output_files.h"

#include "render/seed_run.h"
#include "picture/message_text.h"
#include "picture/usage_error.h"
#include "picture_files/whole_file.h"

#include "file_system/file_kind.h"
#include "file_system/file_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringList>

#include <climits>

#include <unistd.h>

using picture::PictureRecipe;
using picture::Printable;
using picture::UsageError;
using file_system::KindOf;
using file_system::NameRefusal;
using file_system::UnreplaceableNode;

namespace render {

namespace {

// A whole file is written beside its target under the target's name and a
// suffix of this many bytes (".XXXXXX"), then renamed over it.
constexpr qsizetype TemporarySuffixBytes = 7;

// One file of the run: the option that names it and, with a seed, whose
// picture it holds.
struct Output
{
    QString option;
    QString fileName;
    std::optional<QString> seed;
};

[[noreturn]] void Reject(const Output& output, const QString& reason)
{
    throw UsageError(QStringLiteral("%1 takes a file name in a writable folder; cannot write '%2': %3")
                         .arg(output.option, Printable(output.fileName), reason));
}

[[noreturn]] void RejectSameFile(const Output& first, const Output& second)
{
    const QString needs = QStringLiteral("; each file of a run needs a name of its own");
    if (first.option == second.option && first.seed && second.seed)
        throw UsageError(QStringLiteral("%1 names the same file for seed %2 ('%3') and seed %4 ('%5')")
                             .arg(first.option, *first.seed, Printable(first.fileName), *second.seed, Printable(second.fileName))
                         + needs);
    throw UsageError(QStringLiteral("%1 ('%2') and %3 ('%4') name the same file")
                         .arg(first.option, Printable(first.fileName), second.option, Printable(second.fileName))
                     + needs);
}

// The file a name ends up writing: QSaveFile follows links to their last
// target, and the folder's links, "." and ".." lead where they lead, so two
// spellings of one file give one path.
QString ResolvedPath(const QString& fileName)
{
    QFileInfo info(fileName);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

// What the file system of a folder takes, asked once per folder.
class Folders
{
public:
    // Opening a file there the way the picture will be written, and
    // dropping it unwritten, asks the file system itself and leaves nothing.
    void CheckTakesFiles(const Output& output, const QFileInfo& info)
    {
        if (nameBytes_.contains(info.absolutePath()))
            return;
        QSaveFile probe(output.fileName);
        if (!probe.open(QIODevice::WriteOnly))
            Reject(output, probe.errorString());
        probe.cancelWriting();
        const long limit = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
        nameBytes_.insert(info.absolutePath(), limit > 0 ? limit : NAME_MAX);
    }

    long NameBytes(const QFileInfo& info) const { return nameBytes_.value(info.absolutePath(), NAME_MAX); }

private:
    QHash<QString, long> nameBytes_;
};

void CheckNameLength(const Output& output, const QFileInfo& info, long nameBytes)
{
    const QByteArray path = QFile::encodeName(info.absoluteFilePath());
    const qsizetype pathBytes = path.size() + TemporarySuffixBytes;
    if (pathBytes >= PATH_MAX)
        throw UsageError(QStringLiteral("%1 takes a path of at most %2 bytes, since the file is written beside "
                                        "itself under a name %3 bytes longer; '%4' has %5")
                             .arg(output.option)
                             .arg(PATH_MAX - 1 - TemporarySuffixBytes)
                             .arg(TemporarySuffixBytes)
                             .arg(Printable(output.fileName))
                             .arg(path.size()));
    const qsizetype fileNameBytes = path.mid(path.lastIndexOf('/') + 1).size();
    if (fileNameBytes + TemporarySuffixBytes > nameBytes)
        throw UsageError(QStringLiteral("%1 takes a file name of at most %2 bytes here, since the file is written "
                                        "beside itself under a name %3 bytes longer; '%4' has %5")
                             .arg(output.option)
                             .arg(nameBytes - TemporarySuffixBytes)
                             .arg(TemporarySuffixBytes)
                             .arg(Printable(output.fileName))
                             .arg(fileNameBytes));
}

void CheckWritable(const Output& output, Folders& folders)
{
    const QFileInfo info(output.fileName);
    if (NameRefusal(output.fileName))
        throw UsageError(QStringLiteral("%1 takes a name in UTF-8; '%2' holds bytes that are not UTF-8, shown as %3")
                             .arg(output.option, Printable(output.fileName), QChar(QChar::ReplacementCharacter)));
    if (const std::optional<mode_t> node = UnreplaceableNode(output.fileName))
        throw UsageError(QStringLiteral("%1 takes the name of a regular file or of a new one; '%2' is %3")
                             .arg(output.option, Printable(output.fileName), KindOf(*node)));
    if (info.exists() && !info.isWritable())
        Reject(output, QStringLiteral("it is read-only"));
    // A folder part too long for the file system fails here, as a folder
    // that cannot be opened.
    folders.CheckTakesFiles(output, info);
    CheckNameLength(output, info, folders.NameBytes(info));
}

// The pictures' seeds differ, so the names a pattern gives them differ
// wherever {seed} stands in the file's own name; only a link can then make
// two of them one file.
bool NamesDifferBySeed(const QString& pattern)
{
    return NamesTheSeed(QFileInfo(pattern).fileName());
}

} // namespace

std::optional<QString> PictureName(const RenderRequest& request, std::uint32_t index)
{
    if (!request.favourites.empty())
        return FavouriteName(request.favourites[index]);
    if (request.firstSeed)
        return QString::number(SeedOf(request, index));
    return std::nullopt;
}

QString FavouriteName(const PictureRecipe& picture)
{
    QString name;
    if (picture.seed) {
        name = QString::number(*picture.seed);
    } else {
        QStringList draws;
        for (const int draw : picture.draws)
            draws.append(QString::number(draw));
        name = QStringLiteral("draws-") + draws.join(QLatin1Char('-'));
    }
    if (picture.options.extraFormula)
        name += QStringLiteral("-extra");
    if (picture.options.intensify)
        name += QStringLiteral("-intensify");
    return name;
}

bool NamesTheSeed(const QString& fileName)
{
    return fileName.contains(QLatin1String(SeedPlaceholder)) || fileName.contains(QLatin1String(PaddedSeedPlaceholder));
}

QString OutputFileName(const QString& pattern, const std::optional<QString>& name)
{
    if (!name)
        return pattern;
    qsizetype digits = 0;
    while (digits < name->size() && name->at(digits).isDigit())
        ++digits;
    const QString padded = digits == 0 ? *name : name->left(digits).rightJustified(8, QLatin1Char('0')) + name->mid(digits);
    return QString(pattern).replace(QLatin1String(PaddedSeedPlaceholder), padded).replace(QLatin1String(SeedPlaceholder), *name);
}

void CheckPictureOutput(const RenderRequest& request, bool standardOutputIsTerminal)
{
    const QString& name = request.outputPattern;
    if (name == QLatin1String(StandardOutputName)) {
        if (request.printParams)
            throw UsageError(QStringLiteral("-o - and --params would both write to standard output; give -o a "
                                            "file name"));
        if (standardOutputIsTerminal)
            throw UsageError(QStringLiteral("-o - writes the PNG to standard output, which is a terminal here; "
                                            "redirect it to a file or a pipe, or give a file name"));
        return;
    }
    const QString extension = QFileInfo(name).suffix();
    if (!extension.isEmpty() && extension.compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        throw UsageError(QStringLiteral("-o/--output writes PNG files and takes a name ending in .png (or - for "
                                        "standard output), not '%1'; --animate writes .gif and .webp")
                             .arg(name));
}

std::uint32_t AnimationCount(const RenderRequest& request)
{
    return request.favourites.empty() ? 1 : request.count;
}

void CheckOutputs(const RenderRequest& request)
{
    Folders folders;
    // Every file that may share its path with another, by that path. A run
    // of a million pictures named by seed keeps none of its own here.
    QHash<QString, Output> byPath;
    const auto keep = [&byPath](const Output& output) {
        const QString path = ResolvedPath(output.fileName);
        const auto found = byPath.constFind(path);
        if (found != byPath.constEnd())
            RejectSameFile(*found, output);
        byPath.insert(path, output);
    };

    for (std::uint32_t index = 0; !request.animationPattern.isEmpty() && index < AnimationCount(request); ++index) {
        const std::optional<QString> name = PictureName(request, index);
        const Output animation{QStringLiteral("--animate"), OutputFileName(request.animationPattern, name),
                               AnimationCount(request) > 1 ? name : std::nullopt};
        CheckWritable(animation, folders);
        keep(animation);
    }
    if (request.outputPattern.isEmpty() || request.outputPattern == QLatin1String(StandardOutputName))
        return;

    const bool differBySeed = request.count > 1 && NamesDifferBySeed(request.outputPattern);
    const auto pictureOutput = [&request](std::uint32_t index) {
        const std::optional<QString> name = PictureName(request, index);
        return Output{QStringLiteral("-o/--output"), OutputFileName(request.outputPattern, name),
                      request.count > 1 ? name : std::nullopt};
    };
    for (std::uint32_t index = 0; index < request.count; ++index) {
        const Output output = pictureOutput(index);
        CheckWritable(output, folders);
        if (!differBySeed || QFileInfo(output.fileName).isSymLink())
            keep(output);
    }
    // The pictures whose names alone keep them apart can still meet a link
    // to one of them.
    if (!differBySeed || byPath.isEmpty())
        return;
    for (std::uint32_t index = 0; index < request.count; ++index) {
        const Output output = pictureOutput(index);
        if (QFileInfo(output.fileName).isSymLink())
            continue;
        const auto found = byPath.constFind(ResolvedPath(output.fileName));
        if (found != byPath.constEnd())
            RejectSameFile(*found, output);
    }
}

} // namespace render
