#include "history/entry_scan.h"

#include "history/set_aside.h"

#include "file_system/system_reason.h"

#include <algorithm>
#include <deque>

#include <unistd.h>

using file_system::SystemReason;

namespace history {

namespace {

constexpr qsizetype BlockBytes = 64 * 1024;

// Where the first line ends, or -1. A line ends in LF, CR LF or, as an old
// Mac editor leaves it, CR alone; the empty line between CR and LF is tidied
// away.
qsizetype LineEnd(QByteArrayView bytes)
{
    const auto end = std::find_if(bytes.begin(), bytes.end(), [](char byte) { return byte == '\n' || byte == '\r'; });
    return end == bytes.end() ? -1 : end - bytes.begin();
}

// Splits the bytes it is given into lines and sorts them into entries and
// damage. A line that grows past the longest an entry can be goes to the
// set-aside file piece by piece as it is read.
class LineSorter
{
public:
    LineSorter(std::size_t newestKept, OlderEntries older, SetAside& aside, EntryScan& scan)
        : newestKept_(newestKept), older_(older), aside_(aside), scan_(scan)
    {
    }

    // The first bytes continue a line that began before them.
    void StartInsideALine() { overlong_ = true; }

    void Take(QByteArrayView bytes)
    {
        while (!bytes.isEmpty()) {
            const qsizetype end = LineEnd(bytes);
            const QByteArrayView piece = end < 0 ? bytes : bytes.first(end);
            Extend(piece);
            if (end < 0)
                return;
            // Written back with LF ends.
            if (bytes[end] == '\r')
                scan_.untidy = true;
            EndLine();
            bytes = bytes.sliced(end + 1);
        }
    }

    void EndOfFile()
    {
        if (overlong_ || !line_.isEmpty()) {
            scan_.untidy = true;
            EndLine();
        }
        scan_.entries.assign(std::make_move_iterator(kept_.begin()), std::make_move_iterator(kept_.end()));
    }

private:
    void Extend(QByteArrayView piece)
    {
        if (overlong_) {
            aside_.Add(piece);
            return;
        }
        line_.append(piece);
        if (line_.size() > MaxEntryLineBytes + 1) {
            aside_.Add(line_);
            line_.clear();
            overlong_ = true;
        }
    }

    void EndLine()
    {
        if (overlong_) {
            aside_.EndLine();
            ++scan_.damagedLines;
            scan_.untidy = true;
            overlong_ = false;
            return;
        }
        Sort(line_);
        line_.clear();
    }

    void Sort(QByteArrayView line)
    {
        if (line.endsWith('\r')) {
            line.chop(1);
            scan_.untidy = true;
        }
        if (line.trimmed().isEmpty()) {
            scan_.untidy = true;
        } else if (std::optional<HistoryEntry> entry = ParseEntryLine(line)) {
            kept_.push_back(std::move(*entry));
            if (kept_.size() > newestKept_)
                LetOldestGo();
        } else {
            aside_.Add(line);
            aside_.EndLine();
            ++scan_.damagedLines;
            scan_.untidy = true;
        }
    }

    void LetOldestGo()
    {
        if (older_ == OlderEntries::SetAside) {
            aside_.Add(EntryLine(kept_.front()));
            ++scan_.entriesSetAside;
        }
        kept_.pop_front();
        scan_.untidy = true;
    }

    std::size_t newestKept_;
    OlderEntries older_;
    SetAside& aside_;
    EntryScan& scan_;
    std::deque<HistoryEntry> kept_;
    QByteArray line_;
    bool overlong_ = false;
};

bool ReadAt(int descriptor, long long offset, QByteArray& block)
{
    for (;;) {
        const ssize_t read = ::pread(descriptor, block.data(), static_cast<size_t>(block.size()), offset);
        if (read >= 0) {
            block.resize(read);
            return true;
        }
        if (errno != EINTR)
            return false;
    }
}

// Passes every byte of [from, to) to `take`, a block at a time.
template <typename Take> bool ReadRange(int descriptor, long long from, long long to, Take take, QString& error)
{
    QByteArray block;
    for (long long offset = from; offset < to;) {
        block.resize(static_cast<qsizetype>(std::min<long long>(BlockBytes, to - offset)));
        if (!ReadAt(descriptor, offset, block)) {
            error = SystemReason();
            return false;
        }
        if (block.isEmpty())
            break;
        take(QByteArrayView(block));
        offset += block.size();
    }
    return true;
}

} // namespace

EntryScan ScanEntries(int descriptor, long long size, std::size_t newestKept, OlderEntries older, SetAside& aside)
{
    EntryScan scan;
    LineSorter sorter(newestKept, older, aside, scan);
    const long long start = std::max(0LL, size - FileBound);
    if (start > 0) {
        scan.bytesOverBound = start;
        scan.untidy = true;
        if (!ReadRange(descriptor, 0, start, [&aside](QByteArrayView bytes) { aside.Add(bytes); }, scan.readError))
            return scan;
        QByteArray before(1, '\0');
        if (ReadAt(descriptor, start - 1, before) && before != "\n" && before != "\r")
            sorter.StartInsideALine();
    }
    if (!ReadRange(descriptor, start, size, [&sorter](QByteArrayView bytes) { sorter.Take(bytes); }, scan.readError))
        return scan;
    sorter.EndOfFile();
    return scan;
}

} // namespace history
