#include "animation_export.h"

#include "gif_encoder.h"
#include "webp_encoder.h"

#include <QSaveFile>

#include <memory>

namespace {

[[noreturn]] void Fail(const QString& fileName, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("cannot write '%1': %2").arg(fileName, reason).toStdString());
}

std::unique_ptr<FrameEncoder> EncoderFor(AnimationFormat format, QIODevice& output)
{
    if (format == AnimationFormat::WebP)
        return std::make_unique<WebpEncoder>(output);
    return std::make_unique<GifEncoder>(output);
}

} // namespace

void ExportAnimation(const AnimationRequest& request, const QString& fileName, const ExportProgress& progress,
                     const std::atomic<bool>& cancel)
{
    if (!IsAcceptedFramesPerSecond(request.framesPerSecond))
        throw std::invalid_argument("an animation runs at " + AcceptedFramesPerSecondText().toStdString()
                                    + " frames per second");
    // Only a finished run tells how many frames there are, and the last one
    // needs its longer time before it is encoded. A run takes a fraction of
    // the time its frames take to encode.
    const int frameCount = RenderPicture(request.picture).repaints;

    QSaveFile file(fileName);
    // Unbuffered, so that a write failing for want of room fails where it is
    // made: a buffer flushed only by commit() fails unnoticed, and the
    // truncated file would be put in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(fileName, file.errorString());
    int framesDone = 0;
    try {
        const std::unique_ptr<FrameEncoder> encoder = EncoderFor(request.format, file);
        RenderPicture(request.picture, [&](const Surface& frame) {
            if (cancel)
                throw ExportCancelled();
            encoder->AddFrame(frame, FrameMilliseconds(framesDone, frameCount, request.framesPerSecond));
            ++framesDone;
            if (progress)
                progress(framesDone, frameCount);
        });
        encoder->Finish();
    } catch (const ExportCancelled&) {
        throw;
    } catch (const std::runtime_error& error) {
        QString reason = QString::fromStdString(error.what());
        // A full disk shows as a failed write to the encoder; the file knows why.
        if (file.error() != QFileDevice::NoError)
            reason += QStringLiteral(" (%1)").arg(file.errorString());
        Fail(fileName, reason);
    }
    if (cancel)
        throw ExportCancelled();
    if (!file.commit())
        Fail(fileName, file.errorString());
}
