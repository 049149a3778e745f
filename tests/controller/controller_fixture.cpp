/*
 * Test support for the controller: a fake view, a temporary folder with the three record files,
 * and a controller wired to both through a seeded random source. Seeds are read back from the
 * files, not from the controller's memory, so the tests see what was really written. Drawing and
 * pinning take turns, which gives consecutive pictures consecutive seeds.
 */
#include "tests/controller/controller_fixture.h"

#include "history/history_file.h"
#include "history/picture_history.h"

#include <QDir>

using generator::RunOptions;
using history::HistoryEntry;
using history::HistoryFile;
using history::PictureHistory;
using picture::PictureRecipe;

void FakeView::RepaintNow()
{
    ++repaints;
    if (onRepaint)
        onRepaint();
}

namespace {

// An entry without a seed comes out as 0 rather than being left out, so positions here match
// positions in the loaded list.
std::vector<std::uint32_t> SeedsIn(const QString& fileName)
{
    std::vector<std::uint32_t> seeds;
    for (const HistoryEntry& entry : HistoryFile(fileName).Load(PictureHistory::DefaultBound))
        seeds.push_back(entry.picture.seed.value_or(0));
    return seeds;
}

} // namespace

PictureFolder::PictureFolder() = default;

controller::PictureFiles PictureFolder::Files() const
{
    const QDir folder(folder_.path());
    return {folder.filePath(QStringLiteral("history")), folder.filePath(QStringLiteral("favourites")),
            folder.filePath(QStringLiteral("screensaver"))};
}

std::vector<std::uint32_t> PictureFolder::HistorySeeds() const
{
    return SeedsIn(Files().history);
}

std::vector<std::uint32_t> PictureFolder::ScreensaverSeeds() const
{
    return SeedsIn(Files().screensaver);
}

ControlledPictures::ControlledPictures(const PictureFolder& folder, std::uint32_t firstSeed)
    : random(firstSeed), records(folder.Files()),
      pictures(view, records, random, [this] { return std::optional(random.Seed()); }),
      next_(firstSeed)
{
    QObject::connect(&pictures, &controller::PictureController::OptionsToShow, &pictures,
                     [this](RunOptions options) { view.boxes = options; });
}

// The constructor has already seeded the first picture, so the pin comes after the draw: 1000 is
// drawn, then 1001 is pinned for the next call.
void ControlledPictures::DrawNew()
{
    pictures.DrawNew();
    random.PinNextSeed(++next_);
}

std::optional<std::uint32_t> ControlledPictures::ShownSeed() const
{
    const std::optional<PictureRecipe>& shown = pictures.Finished();
    return shown ? shown->seed : std::nullopt;
}

PictureRecipe SeedPicture(std::uint32_t seed, RunOptions options)
{
    PictureRecipe picture;
    picture.options = options;
    picture.seed = seed;
    return picture;
}

