/*
 * Appends the platform's bindings behind the given keys, whose order stays, and skips those
 * already listed.
 */
#include "app/platform_keys.h"

namespace app {

QList<QKeySequence> WithPlatformKeys(QList<QKeySequence> keys, QKeySequence::StandardKey command)
{
    for (const QKeySequence& platform : QKeySequence::keyBindings(command)) {
        if (!keys.contains(platform))
            keys.append(platform);
    }
    return keys;
}

} // namespace app
