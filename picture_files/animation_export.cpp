/*
 * Encodes an animation while its picture is being drawn: each repaint of the run hands the surface
 * to the encoder, which writes into a save file that replaces the target only on commit. Leaving
 * by an exception before the commit drops what was written.
 */
#include "picture_files/animation_export.h"

#include "picture_files/gif_encoder.h"
#include "picture_files/webp_encoder.h"

#include "picture_files/whole_file.h"

#include <memory>

using generator::PictureScale;
using generator::RepaintCount;
using generator::Surface;
using picture::RenderPicture;

namespace picture_files {

namespace {

std::unique_ptr<FrameEncoder> EncoderFor(AnimationFormat format, QIODevice& output, PictureScale scale)
{
    const int width = scale.Width();
    const int height = scale.Height();
    if (format == AnimationFormat::WebP)
        return std::make_unique<WebpEncoder>(output, width, height);
    return std::make_unique<GifEncoder>(output, width, height);
}

} // namespace

void ExportAnimation(const AnimationRequest& request, const QString& fileName, const ExportProgress& progress,
                     const std::atomic<bool>& cancel)
{
    if (!IsAcceptedFramesPerSecond(request.framesPerSecond))
        throw std::invalid_argument("an animation runs at " + AcceptedFramesPerSecondText().toStdString()
                                    + " frames per second");
    if (!AnimatesAtScale(request.format, request.picture.options.scale))
        throw std::invalid_argument(AnimationScaleRefusal(request.format, request.picture.options.scale).toStdString());
    // Must match the number of repaints the run makes, or the long hold would miss the last frame.
    const int frameCount = RepaintCount(request.picture.options);

    QSaveFile file(fileName);
    OpenWholeFile(file);
    int framesDone = 0;
    try {
        const std::unique_ptr<FrameEncoder> encoder = EncoderFor(request.format, file, request.picture.options.scale);
        RenderPicture(request.picture, [&](const Surface& frame) {
            if (cancel)
                throw ExportCancelled();
            // framesDone is still this frame's index here: of 100 frames at 50 per second, indexes
            // 0-98 get 20 ms and index 99 gets the hold.
            encoder->AddFrame(frame, FrameMilliseconds(framesDone, frameCount, request.framesPerSecond));
            ++framesDone;
            if (progress)
                progress(framesDone, frameCount);
        });
        encoder->Finish();
    } catch (const ExportCancelled&) {
        // ExportCancelled is itself a runtime_error, so without this earlier handler a cancel
        // would be reported as a failed write.
        throw;
    } catch (const std::runtime_error& error) {
        // A full disk shows as a failed write to the encoder; the file holds
        // the system's own reason, which says more than the encoder can.
        FailToWrite(fileName, file.error() != QFileDevice::NoError ? file.errorString()
                                                                   : QString::fromStdString(error.what()));
    }
    // Catches a cancel raised after the last frame was begun, such as while Finish ran.
    if (cancel)
        throw ExportCancelled();
    CommitWholeFile(file);
}

} // namespace picture_files
