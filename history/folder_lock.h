#pragma once

#include <QString>

namespace history {

// Holds the data folder locked against every other Selvanto process while
// one of them reads and changes a file in it: the window, a second window
// and the renderer each merge their change into what is on disk, and none
// rewrites a file from what it happened to read before another's append.
// The lock is on the folder itself, since a rewrite replaces the file, and
// with it any lock held on the file.
class FolderLock
{
public:
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return held_; }
    // The system's reason when the lock is not held.
    const QString& Reason() const { return reason_; }

private:
    int descriptor_ = -1;
    bool held_ = false;
    QString reason_;
};

// Whether another process holds the folder locked at this moment; never
// waits. A FolderLock of this process held meanwhile counts as another's.
bool LockedElsewhere(const QString& folder);

} // namespace history
