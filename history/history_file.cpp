/*
 * Keeps a file of entry lines that several processes may read and change. Load, LoadAll and the
 * two updates all go through ReadAndChange, which locks the folder, scans the file, puts what
 * holds no entry into a ".damaged" file, applies the change and writes the result, all under one
 * lock. Append adds its line under the same lock without reading the entries. An empty optional
 * means the folder, the lock or the reading failed; a failed write instead gives back the entries
 * as they were read.
 */
#include "history/history_file.h"

#include "history/folder_lock.h"
#include "history/replace_file.h"
#include "history/say_once.h"
#include "history/set_aside.h"
#include "history/system_files.h"

#include "file_system/regular_file.h"
#include "file_system/system_reason.h"
#include "file_system/write_all.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using file_system::RegularFile;
using file_system::SystemReason;
using file_system::WriteAll;

namespace history {

namespace {

bool EndsALine(const RegularFile& file)
{
    // Preset to a newline, and an empty file or a failed read also counts as ended, so a newline
    // is added only after a last byte that was really seen to be something else.
    char last = '\n';
    return file.Size() == 0 || ::pread(file.Get(), &last, 1, file.Size() - 1) != 1 || last == '\n';
}

QByteArray Lines(const std::vector<HistoryEntry>& entries)
{
    QByteArray content;
    for (const HistoryEntry& entry : entries)
        content += EntryLine(entry);
    return content;
}

// Whether `changed` is `entries` with more after them.
bool AddsAtTheEnd(const std::vector<HistoryEntry>& entries, const std::vector<HistoryEntry>& changed)
{
    // Keeping one more favourite passes this test; letting one go shortens the list and fails it,
    // as does a change to an earlier entry.
    return changed.size() > entries.size()
        && std::equal(entries.begin(), entries.end(), changed.begin(), [](const HistoryEntry& a, const HistoryEntry& b) {
               return a.time == b.time && SamePicture(a.picture, b.picture);
           });
}

// One decimal place, in units of 1024 * 1024 bytes: 1572864 bytes read "1.5 MB".
QString Megabytes(long long bytes)
{
    return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

// Names whichever kinds of loss occurred: 2 damaged lines and 5 entries too many for a limit of
// 1000 give "2 damaged line(s) and the 5 oldest entries past the 1000 it holds".
void ReportSetAside(const QString& fileName, std::size_t newestKept, const EntryScan& scan, const SetAside& aside,
                    bool kept)
{
    if (!aside.Used())
        return;
    QStringList parts;
    if (scan.bytesOverBound > 0)
        parts << QStringLiteral("its first %1, past the %2 it is read to").arg(Megabytes(scan.bytesOverBound), Megabytes(FileBound));
    if (scan.damagedLines > 0)
        parts << QStringLiteral("%1 damaged line(s)").arg(scan.damagedLines);
    if (scan.entriesSetAside > 0)
        parts << QStringLiteral("the %1 oldest entries past the %2 it holds").arg(scan.entriesSetAside).arg(newestKept);
    const QString what = parts.join(QStringLiteral(" and "));
    const QString line = kept ? QStringLiteral("%1 of '%2' set aside in '%3'; the other entries are kept")
                                    .arg(what, fileName, aside.FileName())
                              : QStringLiteral("cannot set aside %1 of '%2' in '%3': %4; '%2' is left as it was")
                                    .arg(what, fileName, aside.FileName(), aside.Reason());
    Say(line);
}

// Whether a failure to make a file comes from the folder, which is then
// named instead of each file in it.
bool FolderRefuses(int error, const QString& folder)
{
    // The error number alone does not settle it, since a write-protected file in a writable folder
    // gives EACCES too; access then tells the two apart.
    return (error == EACCES || error == EROFS || error == EPERM)
        && ::access(QFile::encodeName(folder).constData(), W_OK) != 0;
}

} // namespace

std::vector<HistoryEntry> HistoryFile::Load(std::size_t newestKept)
{
    // A file that cannot be locked or read comes back as an empty list here, just like an empty
    // file. The update calls keep the two apart.
    return ReadAndChange(newestKept, OlderEntries::Dropped, {}).value_or(std::vector<HistoryEntry>{});
}

std::vector<HistoryEntry> HistoryFile::LoadAll(std::size_t most)
{
    return ReadAndChange(most, OlderEntries::SetAside, {}).value_or(std::vector<HistoryEntry>{});
}

std::optional<std::vector<HistoryEntry>> HistoryFile::Update(std::size_t most, const Change& change)
{
    return ReadAndChange(most, OlderEntries::SetAside, change);
}

std::optional<std::vector<HistoryEntry>> HistoryFile::UpdateNewest(std::size_t newestKept, const Change& change)
{
    return ReadAndChange(newestKept, OlderEntries::Dropped, change);
}

std::optional<std::vector<HistoryEntry>> HistoryFile::ReadAndChange(std::size_t newestKept, OlderEntries older,
                                                                    const Change& change)
{
    // The lock opens the folder, so the folder has to exist first. A plain read does not create it
    // and finds no entries; a change creates it, and fails if that is not possible.
    if (!QFileInfo(Folder()).isDir() && (!change || !MakeFolder()))
        return change ? std::nullopt : std::optional(std::vector<HistoryEntry>{});
    const FolderLock lock(Folder());
    if (!lock.Held()) {
        SayFolderRefuses(lock.Reason());
        return std::nullopt;
    }
    RemoveStaleCopies(fileName_);
    EntryScan scan;
    SetAside aside(fileName_ + QStringLiteral(".damaged"));
    {
        const RegularFile file(fileName_, O_RDONLY);
        if (file.Refused() && !file.Missing()) {
            SayOnce(fileName_, QStringLiteral("cannot read '%1': %2").arg(fileName_, *file.Refused()));
            return std::nullopt;
        }
        // A missing file leaves the scan as it was made, with no entries and nothing untidy, so a
        // change starts from an empty list.
        if (!file.Refused())
            scan = ScanEntries(file.Get(), file.Size(), newestKept, older, aside);
    }
    if (!scan.readError.isEmpty()) {
        SayOnce(fileName_, QStringLiteral("cannot read '%1': %2").arg(fileName_, scan.readError));
        return std::nullopt;
    }
    // Finished before anything is written, because the result decides below whether the file may
    // be rewritten at all.
    const bool setAside = aside.Finish();
    // What was set aside is taken back when the file cannot be rewritten
    // without it, and then only the failed rewrite is said.
    const auto rewrite = [&](const std::vector<HistoryEntry>& entries) {
        const bool written = Write(entries);
        if (written)
            ReportSetAside(fileName_, newestKept, scan, aside, true);
        else
            aside.Undo();
        return written;
    };
    if (aside.Used() && !setAside)
        ReportSetAside(fileName_, newestKept, scan, aside, false);

    // Writing the file over would lose what could not be set aside.
    if (!change) {
        // Even a plain read can therefore change the file: blank lines, CR ends and entries past
        // the limit are gone from it afterwards.
        if (scan.untidy && setAside)
            rewrite(scan.entries);
        return std::move(scan.entries);
    }
    // Changed as a copy, so that scan.entries still says what the file holds and can be returned
    // when the write fails.
    std::vector<HistoryEntry> changed = scan.entries;
    // The change comes first in the condition, so it is called whether or not the file is untidy.
    // If it returns false, an untidy file is still rewritten and a tidy one is left alone.
    if (!(change(changed) || scan.untidy))
        return std::move(scan.entries);
    if (setAside)
        return rewrite(changed) ? std::move(changed) : std::move(scan.entries);
    // What could not be set aside stays where it is, among the entries: a
    // change that only adds entries goes after it, and any other waits until
    // the damage can be set aside.
    if (!AddsAtTheEnd(scan.entries, changed))
        return std::move(scan.entries);
    // With three entries read and five after the change, the last two are appended.
    const std::vector<HistoryEntry> added(changed.begin() + std::ssize(scan.entries), changed.end());
    if (!AppendLocked(Lines(added)))
        return std::move(scan.entries);
    return changed;
}

bool HistoryFile::Append(const HistoryEntry& entry)
{
    // Made before the lock, which needs a folder to open. The limit on entries is not applied
    // here, so the file can grow past it until the next read or update.
    if (!MakeFolder())
        return false;
    const FolderLock lock(Folder());
    if (!lock.Held()) {
        SayFolderRefuses(lock.Reason());
        return false;
    }
    return AppendLocked(EntryLine(entry));
}

// The caller must hold the folder lock. Taking another here would make ReadAndChange wait for its
// own lock until the time ran out.
bool HistoryFile::AppendLocked(const QByteArray& lines)
{
    const RegularFile file(fileName_, O_WRONLY | O_APPEND | O_CREAT);
    if (file.Refused()) {
        if (FolderRefuses(file.Error(), Folder()))
            SayFolderRefuses(*file.Refused());
        else
            SayOnce(fileName_, QStringLiteral("cannot add to '%1': %2; the picture is not remembered there")
                                   .arg(fileName_, *file.Refused()));
        return false;
    }
    // A line torn by a crash gets its end, so that the new entry starts a
    // line of its own; a failed write is cut off again, leaving the file as
    // it was.
    const QByteArray line = (EndsALine(file) ? QByteArray() : QByteArray("\n")) + lines;
    // Success is reported once fsync has returned, not when the bytes are merely handed to the
    // system.
    if (WriteAll(file.Get(), line) && ::fsync(file.Get()) == 0)
        return true;
    // Read before ftruncate, which may set errno anew.
    QString reason = SystemReason();
    if (::ftruncate(file.Get(), file.Size()) != 0)
        reason += QStringLiteral(", and its torn end is set aside at the next start");
    SayOnce(fileName_, QStringLiteral("cannot add to '%1': %2; the picture is not remembered there").arg(fileName_, reason));
    return false;
}

bool HistoryFile::Write(const std::vector<HistoryEntry>& entries)
{
    const std::optional<ReplaceError> error = ReplaceFile(fileName_, Lines(entries));
    if (!error)
        return true;
    const QString& reason = error->reason;
    if (FolderRefuses(error->number, Folder()))
        SayFolderRefuses(reason);
    else
        SayOnce(fileName_, QStringLiteral("cannot rewrite '%1': %2; it is left as it was").arg(fileName_, reason));
    return false;
}

bool HistoryFile::MakeFolder()
{
    if (MakeFolders(Folder()))
        return true;
    SayFolderRefuses(SystemReason());
    return false;
}

void HistoryFile::SayFolderRefuses(const QString& reason) const
{
    SayOnce(Folder(), QStringLiteral("cannot write in '%1': %2; pictures are not remembered there").arg(Folder(), reason));
}

QString HistoryFile::Folder() const
{
    return QFileInfo(fileName_).absolutePath();
}

} // namespace history
