#pragma once

#include "picture_files/export_progress.h"
#include "picture/picture.h"

#include <QString>

#include <atomic>

namespace picture_files {

// Draws a picture at its scale and writes it as a PNG, centred in its
// wallpaper when it has one: the same file as the renderer writes for it, telling progress at every repaint request of the
// drawing run. The file appears complete or not at all.
//
// Runs on any thread. cancel is read at every repaint request and once more
// before the file is put in place; raising it ends the export with
// ExportCancelled. Other failures throw std::runtime_error naming the file
// and the reason.
void ExportLargePicture(const picture::PictureRecipe& picture, const QString& fileName, const ExportProgress& progress,
                        const std::atomic<bool>& cancel);

} // namespace picture_files
