#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace history {

// The file beside a history or favourites file that takes what loading it
// could not use: damaged lines, and bytes past its bound. Written a block at
// a time, so a line of any length costs one block of memory; a failed write
// cuts the file back to what it held before, so it never ends in half a
// line, and a file it made and could not write is removed again.
class SetAside
{
public:
    explicit SetAside(QString fileName) : fileName_(std::move(fileName)) {}
    ~SetAside();
    SetAside(const SetAside&) = delete;
    SetAside& operator=(const SetAside&) = delete;

    void Add(QByteArrayView bytes);
    void EndLine() { Add("\n"); }

    // On disk when this returns true; false when any part could not be
    // written, with the system's reason.
    bool Finish();

    // Takes back what this added, once the file it came from could not be
    // rewritten without it: that file still holds it, and the next load
    // would set it aside a second time.
    void Undo();

    bool Used() const { return used_; }
    const QString& FileName() const { return fileName_; }
    const QString& Reason() const { return reason_; }

private:
    bool Open();
    void Flush();
    void Fail();
    void CutBack();

    QString fileName_;
    int descriptor_ = -1;
    long long sizeBefore_ = 0;
    bool created_ = false;
    QByteArray buffer_;
    bool used_ = false;
    bool failed_ = false;
    QString reason_;
};

} // namespace history
