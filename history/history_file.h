#pragma once

#include "history_entry.h"

#include <QString>

#include <vector>

// A file of entries, one line each, every line carrying its own checksum. An
// append is a single write, synced to the disk before it returns, so a crash
// costs at most the line being written; a rewrite replaces the whole file at
// once. Damaged lines found on loading are moved to the file's name with
// ".damaged" appended, and named in one line on standard error; the other
// lines stay. A file that cannot be written is named once on standard error,
// and the program goes on without it.
class HistoryFile
{
public:
    explicit HistoryFile(QString fileName) : fileName_(std::move(fileName)) {}

    // The entries, oldest first. A missing file holds none.
    std::vector<HistoryEntry> Load();

    void Append(const HistoryEntry& entry);

    void Rewrite(const std::vector<HistoryEntry>& entries);

    const QString& FileName() const { return fileName_; }

private:
    void SetAside(const QByteArray& damagedLines, int count);
    void Complain(const QString& what, const QString& reason);

    QString fileName_;
    bool complained_ = false;
};
