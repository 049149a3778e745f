/*
 * Renders a picture, encodes it as a PNG in memory and only then opens the target file. The
 * repaint watcher serves progress and cancelling alone; the pixels come from the finished surface.
 */
#include "picture_files/large_picture_export.h"

#include "picture_files/picture_params.h"
#include "picture_files/png_file.h"
#include "picture_files/whole_file.h"

#include <stdexcept>

using generator::RepaintCount;
using generator::Surface;
using picture::PictureRecipe;
using picture::RenderPicture;
using picture::RenderedPicture;

namespace picture_files {

void ExportLargePicture(const PictureRecipe& picture, const QString& fileName, const ExportProgress& progress,
                        const std::atomic<bool>& cancel)
{
    const int repaintCount = RepaintCount(picture.options);
    int repaints = 0;
    const RenderedPicture rendered = RenderPicture(picture, [&](const Surface&) {
        if (cancel)
            throw ExportCancelled();
        if (progress)
            progress(++repaints, repaintCount);
    });
    QByteArray encoded;
    try {
        // A failure here is reported against the file name, though no file has been opened yet.
        encoded = EncodePng(rendered.surface, PictureParams(picture, rendered), picture.wallpaper);
    } catch (const std::runtime_error& error) {
        FailToWrite(fileName, QString::fromUtf8(error.what()));
    }
    // The last look at the flag: a cancel raised later no longer stops the file from being
    // written.
    if (cancel)
        throw ExportCancelled();
    QSaveFile file(fileName);
    OpenWholeFile(file);
    WriteToWholeFile(file, encoded);
    CommitWholeFile(file);
}

} // namespace picture_files
