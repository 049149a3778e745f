#pragma once

#include <QtGlobal>

#include <QList>
#include <QString>

namespace app {

// Held while the application object connects to the display. Without one,
// Qt explains in five lines that reinstalling may help and aborts; this
// says in one line that there is no display and how to run the program,
// or nothing where the program has said what it had to already, and ends
// it with status 2, the status of every start-up it refuses. What the
// platform says on a start that works is passed on once it has worked.
class ExplainMissingDisplay
{
public:
    enum class Saying { OneLine, Nothing };

    explicit ExplainMissingDisplay(Saying saying = Saying::OneLine);
    ~ExplainMissingDisplay();
    ExplainMissingDisplay(const ExplainMissingDisplay&) = delete;
    ExplainMissingDisplay& operator=(const ExplainMissingDisplay&) = delete;

private:
    struct Held
    {
        QtMsgType type;
        QString category;
        QString message;
    };

    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler previous_ = nullptr;
    static inline Saying saying_ = Saying::OneLine;
    static inline QList<Held> held_;
};

} // namespace app
