#include "history_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

#include <unistd.h>

namespace {

bool MakeFolderFor(const QString& fileName)
{
    return QDir().mkpath(QFileInfo(fileName).absolutePath());
}

// Every line of the content, the last one also when a crash tore off its
// newline.
std::vector<QByteArrayView> Lines(const QByteArray& content)
{
    std::vector<QByteArrayView> lines;
    for (qsizetype start = 0; start < content.size();) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0)
            end = content.size();
        lines.push_back(QByteArrayView(content).sliced(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

std::vector<HistoryEntry> HistoryFile::Load()
{
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    file.close();

    std::vector<HistoryEntry> entries;
    QByteArray damaged;
    int damagedCount = 0;
    for (const QByteArrayView line : Lines(content)) {
        if (std::optional<HistoryEntry> entry = ParseEntryLine(line)) {
            entries.push_back(std::move(*entry));
        } else if (!line.trimmed().isEmpty()) {
            damaged += line.toByteArray() + '\n';
            ++damagedCount;
        }
    }
    if (damagedCount > 0)
        SetAside(damaged, damagedCount);
    // Appends must start on a line of their own, and the damage is not to be
    // reported again at the next start.
    if (damagedCount > 0 || !content.endsWith('\n'))
        Rewrite(entries);
    return entries;
}

void HistoryFile::Append(const HistoryEntry& entry)
{
    const QByteArray line = EntryLine(entry);
    QFile file(fileName_);
    if (!MakeFolderFor(fileName_) || !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        Complain(QStringLiteral("write"), file.errorString());
        return;
    }
    // One write of the whole line: a crash leaves it whole or torn at its
    // end, never mixed with another.
    if (file.write(line) != line.size() || !file.flush() || ::fsync(file.handle()) != 0)
        Complain(QStringLiteral("write"), file.errorString());
}

void HistoryFile::Rewrite(const std::vector<HistoryEntry>& entries)
{
    QByteArray content;
    for (const HistoryEntry& entry : entries)
        content += EntryLine(entry);
    QSaveFile file(fileName_);
    if (!MakeFolderFor(fileName_) || !file.open(QIODevice::WriteOnly) || file.write(content) != content.size()
        || !file.commit())
        Complain(QStringLiteral("rewrite"), file.errorString());
}

void HistoryFile::SetAside(const QByteArray& damagedLines, int count)
{
    const QString asideName = fileName_ + QStringLiteral(".damaged");
    QFile aside(asideName);
    const bool kept = aside.open(QIODevice::WriteOnly | QIODevice::Append) && aside.write(damagedLines) == damagedLines.size()
        && aside.flush();
    std::fprintf(stderr, "%s\n",
                 qUtf8Printable(kept ? QStringLiteral("selvanto: %1 damaged line(s) of '%2' set aside in '%3'; the other "
                                                      "entries are kept")
                                           .arg(count)
                                           .arg(fileName_, asideName)
                                     : QStringLiteral("selvanto: %1 damaged line(s) of '%2' dropped: cannot write '%3': %4")
                                           .arg(count)
                                           .arg(fileName_, asideName, aside.errorString())));
}

void HistoryFile::Complain(const QString& what, const QString& reason)
{
    if (std::exchange(complained_, true))
        return;
    std::fprintf(stderr, "%s\n",
                 qUtf8Printable(QStringLiteral("selvanto: cannot %1 '%2': %3; pictures are not remembered there")
                                    .arg(what, fileName_, reason)));
}
