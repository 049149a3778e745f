#include "render/batch_render.h"

#include "render/memory_fit.h"
#include "render/output_files.h"
#include "picture/picture.h"
#include "picture_files/picture_params.h"
#include "picture_files/png_file.h"
#include "generator/scripted_random.h"
#include "measures/measures_json.h"
#include "measures/picture_measures.h"

#include <QJsonDocument>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using generator::FramePool;
using generator::PictureScale;
using picture::PictureRecipe;
using picture::RenderPicture;
using picture::RenderedPicture;
using picture_files::EncodePng;
using picture_files::PictureParams;
using picture_files::WritePngFile;

namespace render {

namespace {

// Holds back the lines of pictures that finish early until every earlier
// picture's line has gone out.
class OrderedLines
{
public:
    explicit OrderedLines(const std::function<void(const QByteArray&)>& emitLine) : emitLine_(emitLine) {}

    void Put(std::uint32_t index, QByteArray line)
    {
        const std::lock_guard lock(mutex_);
        waiting_.emplace(index, std::move(line));
        for (auto next = waiting_.begin(); next != waiting_.end() && next->first == nextIndex_;
             next = waiting_.erase(next), ++nextIndex_)
            emitLine_(next->second);
    }

private:
    const std::function<void(const QByteArray&)>& emitLine_;
    std::mutex mutex_;
    std::map<std::uint32_t, QByteArray> waiting_;
    std::uint32_t nextIndex_ = 0;
};

// The first failure of any thread, kept until all of them have stopped.
class FirstFailure
{
public:
    void Record(const std::string& message)
    {
        const std::lock_guard lock(mutex_);
        if (!failed_.exchange(true))
            message_ = message;
    }
    bool Happened() const { return failed_; }
    const std::string& Message() const { return message_; }

private:
    std::mutex mutex_;
    std::atomic<bool> failed_ = false;
    std::string message_;
};

void WriteToStandardOutput(const QByteArray& png)
{
    const auto size = static_cast<std::size_t>(png.size());
    if (std::fwrite(png.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0)
        throw std::runtime_error(std::string("cannot write the PNG to standard output: ") + std::strerror(errno));
}

// A recipe has the measures of its drawing at scale 1: a larger picture is
// drawn again from the draws it made.
measures::PictureMeasures MeasuresOf(const PictureRecipe& recipe, const RenderedPicture& picture)
{
    if (picture.surface.Scale() == PictureScale())
        return measures::MeasureSurface(picture.surface);
    generator::ScriptedRandom random(picture.draws);
    return measures::MeasureDrawing(random, recipe.options);
}

// The parameters the file keeps, and the picture's measures, which it does
// not: the window writes the same file without measuring the picture.
QByteArray ParamsLine(const QJsonObject& params, const PictureRecipe& recipe, const RenderedPicture& picture)
{
    QByteArray line = QJsonDocument(params).toJson(QJsonDocument::Compact);
    line.chop(1);
    return line + ',' + QByteArray::fromStdString(measures::JsonMembers(MeasuresOf(recipe, picture))) + "}\n";
}

QByteArray RenderOne(const RenderRequest& request, std::uint32_t index, FramePool& frames)
{
    const PictureRecipe recipe = PictureOf(request, index);
    const RenderedPicture picture = RenderPicture(recipe, frames);
    QJsonObject params = PictureParams(recipe, picture);
    if (request.outputPattern == QLatin1String(StandardOutputName)) {
        WriteToStandardOutput(EncodePng(picture.surface, params, recipe.wallpaper));
    } else if (!request.outputPattern.isEmpty()) {
        const QString fileName = OutputFileName(request.outputPattern, PictureName(request, index));
        WritePngFile(picture.surface, fileName, params, recipe.wallpaper);
        params.insert(QStringLiteral("output"), fileName);
    }
    return request.printParams ? ParamsLine(params, recipe, picture) : QByteArray();
}

// What the largest picture of the request holds while it is drawn.
std::uint64_t LargestPictureBytes(const RenderRequest& request)
{
    PictureScale largest = request.options.scale;
    for (const PictureRecipe& favourite : request.favourites) {
        if (favourite.options.scale.Numerator() > largest.Numerator())
            largest = favourite.options.scale;
    }
    return PictureMemoryBytes(largest);
}

// Counts the pictures done, for whoever shows it.
class DoneCount
{
public:
    explicit DoneCount(const std::function<void(std::uint32_t)>& pictureDone) : pictureDone_(pictureDone) {}

    void Add()
    {
        if (!pictureDone_)
            return;
        const std::lock_guard lock(mutex_);
        pictureDone_(++done_);
    }

private:
    const std::function<void(std::uint32_t)>& pictureDone_;
    std::mutex mutex_;
    std::uint32_t done_ = 0;
};

} // namespace

void RenderBatch(const RenderRequest& request, const std::function<void(const QByteArray&)>& emitLine,
                 const std::function<void(std::uint32_t done)>& pictureDone)
{
    OrderedLines lines(emitLine);
    DoneCount done(pictureDone);
    FirstFailure failure;
    // Pictures go to as many workers as there are threads and the memory
    // holds, up to one each; the threads left over trace frames for the
    // workers. The caller is a worker itself, so one thread starts no other.
    const unsigned workers = PicturesAtOnce(request.threads, request.count, request.memoryBytes, LargestPictureBytes(request));
    const auto frameHelpers = static_cast<int>(request.threads / workers) - 1;
    std::atomic<std::uint32_t> nextIndex = 0;
    const auto work = [&] {
        FramePool frames(frameHelpers);
        for (std::uint32_t index = nextIndex++; index < request.count && !failure.Happened(); index = nextIndex++) {
            try {
                QByteArray line = RenderOne(request, index, frames);
                if (request.printParams)
                    lines.Put(index, std::move(line));
                done.Add();
            } catch (const std::exception& error) {
                failure.Record(error.what());
            }
        }
    };

    std::vector<std::jthread> threads;
    for (unsigned i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    // Each jthread waits for its work to end as it goes.
    threads.clear();

    if (failure.Happened())
        throw std::runtime_error(failure.Message());
}

} // namespace render
