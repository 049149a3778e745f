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

PictureFolder::PictureFolder() = default;

controller::PictureFiles PictureFolder::Files() const
{
    return {QDir(folder_.path()).filePath(QStringLiteral("history")), QDir(folder_.path()).filePath(QStringLiteral("favourites"))};
}

std::vector<std::uint32_t> PictureFolder::HistorySeeds() const
{
    std::vector<std::uint32_t> seeds;
    for (const HistoryEntry& entry : HistoryFile(Files().history).Load(PictureHistory::DefaultBound))
        seeds.push_back(entry.picture.seed.value_or(0));
    return seeds;
}

ControlledPictures::ControlledPictures(const PictureFolder& folder, std::uint32_t firstSeed)
    : random(firstSeed), pictures(view, random, [this] { return std::optional(random.Seed()); }, folder.Files()),
      next_(firstSeed)
{
    QObject::connect(&pictures, &controller::PictureController::OptionsToShow, &pictures,
                     [this](RunOptions options) { view.boxes = options; });
}

void ControlledPictures::DrawNew()
{
    pictures.DrawNew();
    random.PinNextSeed(++next_);
}

std::optional<std::uint32_t> ControlledPictures::ShownSeed() const
{
    const std::optional<PictureRecipe>& shown = pictures.Shown();
    return shown ? shown->seed : std::nullopt;
}

PictureRecipe SeedPicture(std::uint32_t seed, RunOptions options)
{
    PictureRecipe picture;
    picture.options = options;
    picture.seed = seed;
    return picture;
}

