/*
 * Makes outside text fit for a one-line message by escaping control characters and cutting long
 * values.
 */
#include "picture/message_text.h"

namespace picture {

QString Printable(const QString& text)
{
    QString printable;
    printable.reserve(text.size());
    // Other control characters become two hex digits padded with a zero, so character 7 is written
    // \x07.
    for (const QChar character : text) {
        if (character == QLatin1Char('\n'))
            printable += QStringLiteral("\\n");
        else if (character == QLatin1Char('\r'))
            printable += QStringLiteral("\\r");
        else if (character == QLatin1Char('\t'))
            printable += QStringLiteral("\\t");
        else if (character.category() == QChar::Other_Control)
            printable += QStringLiteral("\\x%1").arg(character.unicode(), 2, 16, QLatin1Char('0'));
        else
            printable += character;
    }
    return printable;
}

QString Shortened(const QString& text)
{
    if (text.size() <= MessageValueLength)
        return Printable(text);
    // Cutting before escaping keeps an escape from being split, though the result can then exceed
    // MessageValueLength.
    return Printable(text.first(MessageValueLength)) + QStringLiteral("... (%1 characters)").arg(text.size());
}

} // namespace picture
