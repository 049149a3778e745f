/*
 * Runs Printable and Shortened over one table of texts and compares each result with the value the
 * row expects. Both turn control characters into visible escapes and leave letters of other
 * scripts alone, but only Shortened cuts, keeping 80 characters and appending the full count.
 */
#include "picture/message_text.h"

#include <gtest/gtest.h>

using picture::Printable;
using picture::Shortened;

namespace {

struct TextCase
{
    const char* name;
    QString text;
    QString printable;
    QString shortened;
};

TEST(MessageText, ControlCharactersAreEscapedAndLongValuesCut)
{
    // The longest text that Shortened returns whole. With one more character, an 8, that character
    // is dropped and the count 81 is added, while Printable still returns all of them.
    const QString eighty(80, QLatin1Char('7'));
    const TextCase cases[] = {
        {"plain", QStringLiteral("noon.png"), QStringLiteral("noon.png"), QStringLiteral("noon.png")},
        {"newline", QStringLiteral("a\nb.png"), QStringLiteral("a\\nb.png"), QStringLiteral("a\\nb.png")},
        {"carriage return and tab", QStringLiteral("a\r\tb"), QStringLiteral("a\\r\\tb"), QStringLiteral("a\\r\\tb")},
        {"terminal escape", QStringLiteral("\x1b[2Jx"), QStringLiteral("\\x1b[2Jx"), QStringLiteral("\\x1b[2Jx")},
        {"letters of other scripts", QStringLiteral("картинка.png"), QStringLiteral("картинка.png"), QStringLiteral("картинка.png")},
        {"exactly the length", eighty, eighty, eighty},
        {"one past the length", eighty + QLatin1Char('8'), eighty + QLatin1Char('8'), eighty + QStringLiteral("... (81 characters)")},
        {"60,000 digits", QString(60000, QLatin1Char('7')), QString(60000, QLatin1Char('7')), eighty + QStringLiteral("... (60000 characters)")},
    };
    for (const TextCase& textCase : cases) {
        EXPECT_EQ(Printable(textCase.text), textCase.printable) << textCase.name;
        EXPECT_EQ(Shortened(textCase.text), textCase.shortened) << textCase.name;
    }
}

} // namespace
