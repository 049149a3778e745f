#include "app/picture_saving.h"

#include "app/option_captions.h"
#include "picture_files/picture_params.h"
#include "picture_files/png_file.h"

#include <QCoreApplication>
#include <QStringList>

using generator::PictureScale;
using picture::PictureRecipe;
using picture::RenderPicture;
using picture::RenderedPicture;
using picture_files::EncodePng;
using picture_files::PictureParams;
using picture_files::WritePngFile;

namespace app {

namespace {

QString Translated(const char* text)
{
    return QCoreApplication::translate("PictureDescription", text);
}

QString OnOrOff(bool on)
{
    return on ? Translated(QT_TRANSLATE_NOOP("PictureDescription", "on"))
              : Translated(QT_TRANSLATE_NOOP("PictureDescription", "off"));
}

QString DrawsText(const std::vector<int>& draws)
{
    QStringList numbers;
    for (const int draw : draws)
        numbers.append(QString::number(draw));
    return numbers.join(QLatin1Char(','));
}

} // namespace

QString ProposedFileName(const PictureRecipe& picture, const QString& suffix)
{
    QString stem = picture.seed ? QStringLiteral("selvanto-%1").arg(*picture.seed) : QStringLiteral("selvanto");
    const PictureScale scale = picture.options.scale;
    if (picture.wallpaper)
        stem += QStringLiteral("-%1x%2").arg(picture.wallpaper->width).arg(picture.wallpaper->height);
    else if (scale != PictureScale())
        stem += QStringLiteral("-%1x%2").arg(scale.Width()).arg(scale.Height());
    return stem + QLatin1Char('.') + suffix;
}

QString PictureDescription(const PictureRecipe& picture)
{
    const QString origin = picture.seed
                               ? Translated(QT_TRANSLATE_NOOP("PictureDescription", "Seed %1")).arg(*picture.seed)
                               : Translated(QT_TRANSLATE_NOOP("PictureDescription", "Draws %1")).arg(DrawsText(picture.draws));
    // The options go by the check boxes' own captions, which every language keeps.
    return QStringLiteral("%1 · %2 %3 · %4 %5")
        .arg(origin, ExtraFormulaCaption(), OnOrOff(picture.options.extraFormula), IntensifyCaption(),
             OnOrOff(picture.options.intensify));
}

// Drawn again rather than taken from the window: the parameters count the
// set-pixel calls of this one run, which the window's surface, kept for all
// runs, does not. A picture takes a few hundredths of a second.
QByteArray PicturePng(const PictureRecipe& picture)
{
    const RenderedPicture rendered = RenderPicture(picture);
    return EncodePng(rendered.surface, PictureParams(picture, rendered));
}

void SavePictureFile(const PictureRecipe& picture, const QString& fileName)
{
    const RenderedPicture rendered = RenderPicture(picture);
    WritePngFile(rendered.surface, fileName, PictureParams(picture, rendered));
}

} // namespace app
