#include "webp_encoder.h"

#include "whole_file.h"

#include <QtGlobal>

#include <webp/encode.h>
#include <webp/mux.h>

#include <memory>
#include <stdexcept>
#include <string>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "TColor words are read as RGBX bytes");

namespace {

[[noreturn]] void Fail(const std::string& what, WebPAnimEncoder* encoder)
{
    const char* reason = encoder ? WebPAnimEncoderGetError(encoder) : nullptr;
    throw std::runtime_error(what + (reason && *reason ? std::string(": ") + reason : std::string()));
}

WebPConfig LosslessConfig()
{
    WebPConfig config;
    if (!WebPConfigInit(&config))
        throw std::runtime_error("libwebp does not match the version it was built for");
    config.lossless = 1;
    // Keep the colour under every transparent pixel the encoder makes, so
    // nothing but what the frames hold can ever show.
    config.exact = 1;
    return config;
}

} // namespace

WebpEncoder::WebpEncoder(QIODevice& output, int width, int height) : output_(output)
{
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options))
        throw std::runtime_error("libwebp does not match the version it was built for");
    options.anim_params.loop_count = 0;
    options.allow_mixed = 0;
    // Key frames only help a player jump into the middle; each one would
    // store the whole picture again.
    options.kmax = 0;
    encoder_ = WebPAnimEncoderNew(width, height, &options);
    if (!encoder_)
        Fail("cannot start the WebP animation", nullptr);
}

WebpEncoder::~WebpEncoder()
{
    WebPAnimEncoderDelete(encoder_);
}

void WebpEncoder::AddFrame(const Surface& frame, int milliseconds)
{
    static const WebPConfig config = LosslessConfig();
    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        throw std::runtime_error("libwebp does not match the version it was built for");
    picture.width = frame.Width();
    picture.height = frame.Height();
    picture.use_argb = 1;
    const std::unique_ptr<WebPPicture, void (*)(WebPPicture*)> owned(&picture, WebPPictureFree);
    if (!WebPPictureImportRGBX(&picture, reinterpret_cast<const uint8_t*>(frame.Bits()),
                               frame.Width() * static_cast<int>(sizeof(TColor))))
        throw std::runtime_error("out of memory for a WebP frame");
    if (!WebPAnimEncoderAdd(encoder_, &picture, elapsedMilliseconds_, &config))
        Fail("cannot encode a WebP frame", encoder_);
    elapsedMilliseconds_ += milliseconds;
}

void WebpEncoder::Finish()
{
    // A last call without a picture sets how long the last frame shows.
    if (!WebPAnimEncoderAdd(encoder_, nullptr, elapsedMilliseconds_, nullptr))
        Fail("cannot finish the WebP animation", encoder_);
    WebPData data;
    WebPDataInit(&data);
    const std::unique_ptr<WebPData, void (*)(WebPData*)> owned(&data, WebPDataClear);
    if (!WebPAnimEncoderAssemble(encoder_, &data))
        Fail("cannot assemble the WebP animation", encoder_);
    if (!WriteAll(output_, QByteArrayView(data.bytes, static_cast<qsizetype>(data.size))))
        throw std::runtime_error("cannot write the WebP animation: " + output_.errorString().toStdString());
}
