#include "app/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace app {

namespace {

// Installed until the next call, which takes them out again.
std::unique_ptr<QTranslator> OwnTexts;
std::unique_ptr<QTranslator> QtTexts;

// An installed translator for the locale, or none when there is no file.
std::unique_ptr<QTranslator> Installed(const QLocale& locale, const QString& name, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, name, QStringLiteral("_"), folder) || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace

void UseLanguage(const QLocale& locale)
{
    OwnTexts.reset();
    QtTexts.reset();
    // The program's own texts are built in; Qt's come with the system's Qt,
    // where a distribution may leave them out.
    OwnTexts = Installed(locale, QStringLiteral("selvanto"), QStringLiteral(":/translations"));
    QtTexts = Installed(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace app
