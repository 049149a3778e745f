#pragma once

#include <QKeySequence>
#include <QList>

namespace app {

// These keys on every platform, then whatever else the platform binds to the
// command, each key once.
QList<QKeySequence> WithPlatformKeys(QList<QKeySequence> keys, QKeySequence::StandardKey command);

} // namespace app
