/*
 * Writes messages to standard error and remembers the latest one for each thread. SayOnce shares
 * its set of subjects between threads, under a lock.
 */
#include "history/say_once.h"

#include <QSet>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <utility>

namespace history {

namespace {

thread_local QString latestSaid;

} // namespace

void SayOnce(const QString& subject, const QString& line)
{
    static std::mutex guard;
    static QSet<QString> said;
    // Set before the check, so that a repeat which is not written can still be fetched.
    latestSaid = line;
    const std::lock_guard lock(guard);
    if (said.contains(subject))
        return;
    said.insert(subject);
    Say(line);
}

void Say(const QString& line)
{
    latestSaid = line;
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, qUtf8Printable(line));
}

QString TakeLatestSaid()
{
    return std::exchange(latestSaid, QString());
}

} // namespace history
