#include "output_files.h"

#include "seed_run.h"
#include "usage_error.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace {

[[noreturn]] void Reject(const QString& option, const QString& fileName, const QString& reason)
{
    throw UsageError(QStringLiteral("%1 takes a file name in a writable folder; cannot write '%2': %3")
                         .arg(option, fileName, reason));
}

} // namespace

QString OutputFileName(const QString& pattern, std::optional<std::uint32_t> seed)
{
    if (!seed)
        return pattern;
    return QString(pattern).replace(QLatin1String(SeedPlaceholder), QString::number(*seed));
}

void CheckOutputsWritable(const QString& option, const QString& pattern, std::optional<std::uint32_t> firstSeed,
                          std::uint32_t count)
{
    QSet<QString> foldersTried;
    for (std::uint32_t index = 0; index < count; ++index) {
        const QString fileName = OutputFileName(pattern, firstSeed ? std::optional(NthSeed(*firstSeed, index)) : std::nullopt);
        const QFileInfo info(fileName);
        if (info.isDir())
            Reject(option, fileName, QStringLiteral("it is a folder"));
        if (info.exists() && !info.isWritable())
            Reject(option, fileName, QStringLiteral("it is read-only"));
        // Opening the file the way the picture will be written, and dropping
        // it unwritten, asks the file system itself; it leaves nothing behind.
        if (!foldersTried.contains(info.absolutePath())) {
            QSaveFile probe(fileName);
            if (!probe.open(QIODevice::WriteOnly))
                Reject(option, fileName, probe.errorString());
            probe.cancelWriting();
            foldersTried.insert(info.absolutePath());
        }
    }
}
