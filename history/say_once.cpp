#include "history/say_once.h"

#include <QSet>

#include <cstdio>
#include <mutex>

namespace history {

void SayOnce(const QString& subject, const QString& line)
{
    static std::mutex guard;
    static QSet<QString> said;
    const std::lock_guard lock(guard);
    if (said.contains(subject))
        return;
    said.insert(subject);
    std::fprintf(stderr, "selvanto: %s\n", qUtf8Printable(line));
}

} // namespace history
