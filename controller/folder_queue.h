#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace controller {

// The file work of the pictures' records, done in order on a thread of its
// own, so that the thread that owns the queue (the window's) never waits for
// the data folder's lock. Work waits here while another program holds the
// lock, and is done once it lets go: nothing is lost meanwhile.
class FolderQueue final : public QObject
{
    Q_OBJECT

public:
    // What to do with a piece of work's outcome, on the owner's thread.
    using Outcome = std::function<void()>;
    // Done on the queue's thread; returns nothing when the folder was taken
    // by another program while it ran, to be done again once it is free.
    using Work = std::function<std::optional<Outcome>()>;

    // A hold shorter than this is another Selvanto writing, not worth a word.
    static constexpr std::chrono::milliseconds BriefHold{400};
    // How long the owner waits for its work before it goes on without it:
    // long enough for any disk, short enough not to freeze the window.
    static constexpr std::chrono::milliseconds LongestWait{2000};
    // How long the end of the program waits for work still held up.
    static constexpr std::chrono::seconds LongestWaitAtTheEnd{10};

    explicit FolderQueue(QString folder);
    // Waits for the work still queued, for LongestWaitAtTheEnd at most while
    // another program holds the folder, and names on standard error what it
    // could not do.
    ~FolderQueue() override;
    FolderQueue(const FolderQueue&) = delete;
    FolderQueue& operator=(const FolderQueue&) = delete;

    // Queues the work, then waits until everything queued is done, another
    // program is found to hold the folder, or LongestWait has passed; the
    // outcomes of the work done are handled before this returns, those of
    // the rest once it is done.
    void Do(Work work);

    // Whether work waits to be done.
    bool Busy() const;

signals:
    // Another program has held the folder longer than BriefHold; work waits.
    void FolderHeld();
    // It let go; the work that waited is done.
    void FolderFree();

private:
    void Serve();
    bool AwaitFreeFolder();
    void HandleOutcomes();

    const QString folder_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::deque<Work> waiting_;
    std::vector<Outcome> outcomes_;
    bool held_ = false;
    bool closing_ = false;
    bool givenUp_ = false;
    std::thread worker_;
};

} // namespace controller
