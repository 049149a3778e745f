#pragma once

#include "history/entry_scan.h"
#include "history/history_entry.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace history {

// A file of entries, one line each, every line carrying its own checksum.
// Any number of windows and renderers may use the same file at once: every
// read and change holds the data folder's lock and works on what is on disk
// at that moment, so no process writes back an old view over another's
// entries. An append is a single write, synced to the disk before it
// returns, so a crash costs at most the line being written; a rewrite
// replaces the whole file at once or leaves it exactly as it was.
//
// Loading reads at most the last FileBound bytes, a block at a time, and
// moves what holds no entry (damaged or over-long lines, bytes past the
// bound) to the file's name with ".damaged" appended, naming it in one line
// on standard error; blank lines and CRLF ends are tidied away. Each kind of failure is said once in a process, in one
// line with the system's reason, and the program goes on without the file.
class HistoryFile
{
public:
    using Change = std::function<bool(std::vector<HistoryEntry>&)>;

    explicit HistoryFile(QString fileName) : fileName_(std::move(fileName)) {}

    // The newest entries, at most `newestKept`, oldest first; the file is cut
    // to them. A missing file holds none.
    std::vector<HistoryEntry> Load(std::size_t newestKept);

    // Returns whether the entry is on disk.
    bool Append(const HistoryEntry& entry);

    // The entries, oldest first, of a file whose entries are all kept: those
    // past `most` are set aside with the damage.
    std::vector<HistoryEntry> LoadAll(std::size_t most);

    // Hands `change` the entries as they are on disk now, as LoadAll reads
    // them, and writes them back if it says it changed them. Returns the
    // entries on disk afterwards, which are those from before the change when
    // it could not be written; nothing when the file could not be read. With
    // damage that could not be set aside, a change that only adds entries is
    // appended after it, and any other is not written.
    std::optional<std::vector<HistoryEntry>> Update(std::size_t most, const Change& change);

    // The same for a file that keeps only its newest entries: those past
    // `newestKept` are dropped, not set aside.
    std::optional<std::vector<HistoryEntry>> UpdateNewest(std::size_t newestKept, const Change& change);

    const QString& FileName() const { return fileName_; }

private:
    std::optional<std::vector<HistoryEntry>> ReadAndChange(std::size_t newestKept, OlderEntries older,
                                                           const Change& change);
    bool Write(const std::vector<HistoryEntry>& entries);
    // Appends the lines, with the folder's lock held already.
    bool AppendLocked(const QByteArray& lines);
    bool MakeFolder();
    void SayFolderRefuses(const QString& reason) const;
    QString Folder() const;

    QString fileName_;
};

} // namespace history
