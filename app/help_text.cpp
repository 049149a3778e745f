/*
 * Builds the rich text of the two help boxes and the two check box tips out of English source
 * strings, translating them at the moment a caller asks. A constant table pairs input with its
 * effect, and one loop turns it into HTML rows for the Keys box. The About text combines the
 * version, the check box captions and the command that opens the manual, which is looked up on
 * disk at each call. Nothing is cached here, so a call follows the translator installed at that
 * time.
 */
#include "app/help_text.h"

#include "app/option_captions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

// One row of the Keys table. Both members point at string literals, so there is nothing to free
// and the table can be constexpr.
struct KeyAction
{
    // Untranslated source text, possibly with several inputs for one action, as in "Tab, arrow
    // keys". It is also the key of the translation: changed wording shows in English until the
    // translations have it too.
    const char* keys;
    const char* action;
};

// The window's input as the user gives it; QT_TRANSLATE_NOOP lets lupdate
// find the texts, which are translated when shown.
constexpr KeyAction KeyActions[] = {
    {QT_TRANSLATE_NOOP("Help", "Left click on the picture, Enter, F5"), QT_TRANSLATE_NOOP("Help", "Draw a new picture")},
    {QT_TRANSLATE_NOOP("Help", "Click on a check box, Space on the focused one"),
     QT_TRANSLATE_NOOP("Help", "Tick or clear it for the next picture")},
    {QT_TRANSLATE_NOOP("Help", "Tab, arrow keys"), QT_TRANSLATE_NOOP("Help", "Move the focus between the check boxes")},
    {QT_TRANSLATE_NOOP("Help", "Right click on the picture"), QT_TRANSLATE_NOOP("Help", "Open the menu")},
    {QT_TRANSLATE_NOOP("Help", "Alt+Left, the Back key"), QT_TRANSLATE_NOOP("Help", "Draw the picture before this one again")},
    {QT_TRANSLATE_NOOP("Help", "Alt+Right, the Forward key"), QT_TRANSLATE_NOOP("Help", "Draw the picture after this one again")},
    {QT_TRANSLATE_NOOP("Help", "Ctrl+D"), QT_TRANSLATE_NOOP("Help", "Keep the picture among the favourites, or no longer")},
    {QT_TRANSLATE_NOOP("Help", "Ctrl+H"), QT_TRANSLATE_NOOP("Help", "Show every picture drawn, as thumbnails")},
    {QT_TRANSLATE_NOOP("Help", "F11"), QT_TRANSLATE_NOOP("Help", "Full screen, or back to the window")},
    {QT_TRANSLATE_NOOP("Help", "Ctrl+S"), QT_TRANSLATE_NOOP("Help", "Save the picture as a PNG file")},
    {QT_TRANSLATE_NOOP("Help", "Ctrl+C"), QT_TRANSLATE_NOOP("Help", "Copy the picture to the clipboard")},
    {QT_TRANSLATE_NOOP("Help", "Ctrl+O"), QT_TRANSLATE_NOOP("Help", "Open a picture saved as a PNG file")},
    {QT_TRANSLATE_NOOP("Help", "F1"), QT_TRANSLATE_NOOP("Help", "Show these keys")},
    {QT_TRANSLATE_NOOP("Help", "A PNG file dropped on the window"),
     QT_TRANSLATE_NOOP("Help", "Draw the picture it keeps again")},
    {QT_TRANSLATE_NOOP("Help", "Esc"), QT_TRANSLATE_NOOP("Help", "Leave full screen; in the window, close it")},
    {QT_TRANSLATE_NOOP("Help", "Alt+F4"), QT_TRANSLATE_NOOP("Help", "Close the window")},
    {QT_TRANSLATE_NOOP("Help", "Ctrl+Q"), QT_TRANSLATE_NOOP("Help", "Quit, from the window, full screen or any of its boxes")},
};

// The context "Help" must match the one in each QT_TRANSLATE_NOOP here, or the lookup misses and
// the English text comes back.
QString Translated(const char* text)
{
    return QCoreApplication::translate("Help", text);
}

} // namespace

// ShowKeys calls this each time the box is asked for, but ShowHelpBox uses the text only when it
// makes the box.
QString KeysHelpText()
{
    QString rows;
    // Rows appear in the order of the table. Keys and action are escaped after translation, so a
    // "<" or "&" in a translation shows as itself rather than as markup. Passing both to one arg
    // call fills %1 and %2 in a single pass, so a "%2" inside the first text would not be
    // replaced.
    for (const KeyAction& keyAction : KeyActions)
        rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(Translated(keyAction.keys).toHtmlEscaped(), Translated(keyAction.action).toHtmlEscaped());
    // The closing paragraph goes in unescaped, so its translations are read as HTML.
    return QStringLiteral("<table cellspacing=\"4\">%1</table><p>%2</p>")
        .arg(rows, Translated(QT_TRANSLATE_NOOP("Help", "As fast as possible, a picture is drawn in one go: "
                                                        "clicks, keys and menu commands given while it grows are "
                                                        "handled once it is finished. At a growth pace they are "
                                                        "handled at once, and a new picture takes the place of "
                                                        "the growing one.")));
}

// A program run from its build folder has its manual page beside it, which
// man reads by its path; an installed one has it where man looks.
QString ManualCommand()
{
    // Relative to the program's folder, not the working directory: a program in /work/build/bin
    // looks for /work/build/man/selvanto.1.gz. A missing page, or a folder of that name, falls
    // through to the plain command.
    const QString built = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../man/selvanto.1.gz"));
    if (QFileInfo(built).isFile())
        return QStringLiteral("man -l %1").arg(QDir::cleanPath(built));
    // The bare name leaves the search to man and its own path.
    return QStringLiteral("man selvanto");
}

// The seven arguments fill the numbered places in one pass. The last text has a %1 of its own,
// which the inner arg replaces with the manual command before the outer call sees it. The
// translations are not escaped, so they may hold markup and must be valid rich text.
QString AboutText()
{
    return QStringLiteral("<h3>Selvanto %1</h3><p>%2</p><p><b>%3</b>: %4</p><p><b>%5</b>: %6</p><p>%7</p>")
        .arg(QStringLiteral(SELVANTO_VERSION),
             Translated(QT_TRANSLATE_NOOP("Help", "Draws animated pictures of a quadratic map: its constant swept "
                                                  "along a random segment, every orbit plotted in the colours of a "
                                                  "hue ring. Click the picture for a new one.")),
             ExtraFormulaCaption(),
             Translated(QT_TRANSLATE_NOOP("Help", "four random shape coefficients instead of plain z² + c.")),
             IntensifyCaption(),
             Translated(QT_TRANSLATE_NOOP("Help", "twice as many steps, every orbit followed deeper.")),
             Translated(QT_TRANSLATE_NOOP("Help", "The check boxes change the next picture. selvanto-render "
                                                  "draws the same pictures without a window; see %1."))
                 .arg(ManualCommand()));
}

// The sentence is a source string apart from the one in AboutText, so a change to what the option
// does has to be made, and translated, in both.
QString ExtraFormulaTip()
{
    return Translated(QT_TRANSLATE_NOOP("Help", "Extra formula: the next picture is drawn with four random shape "
                                                "coefficients instead of plain z² + c."));
}

QString IntensifyTip()
{
    return Translated(QT_TRANSLATE_NOOP("Help", "Intensify: the next picture takes twice as many steps, every orbit "
                                                "followed deeper."));
}

} // namespace app
