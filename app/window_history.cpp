#include "app/window_history.h"

#include "app/tform1.h"

#include <QCheckBox>
#include <QDateTime>
#include <QScopeGuard>

using generator::RunOptions;
using history::HistoryEntry;
using history::WithDraws;
using picture::PictureRecipe;

namespace {

RunOptions Ticked(const TForm1& form)
{
    return RunOptions{form.CheckBox1->isChecked(), form.CheckBox2->isChecked()};
}

} // namespace

WindowHistory::WindowHistory(TForm1& form, const QString& historyFile, const QString& favouritesFile)
    : QObject(&form), form_(form), history_(historyFile), favourites_(favouritesFile)
{
    // A box the user ticks or clears while a drawn-again picture is shown
    // makes what the boxes show the choice for the next new picture.
    for (QCheckBox* box : {form.CheckBox1, form.CheckBox2})
        connect(box, &QCheckBox::clicked, this, [this] { userChoice_.reset(); });
}

void WindowHistory::Back()
{
    if (const std::optional<std::size_t> index = history_.Back())
        DrawAgain(history_.Entries()[*index].picture, index);
}

void WindowHistory::Forward()
{
    if (const std::optional<std::size_t> index = history_.Forward())
        DrawAgain(history_.Entries()[*index].picture, index);
}

void WindowHistory::DrawEntry(std::size_t index)
{
    if (index < history_.Entries().size())
        DrawAgain(history_.Entries()[index].picture, index);
}

void WindowHistory::DrawFavourite(std::size_t index)
{
    if (index < favourites_.Entries().size())
        DrawAgain(favourites_.Entries()[index].picture, std::nullopt);
}

bool WindowHistory::ToggleKeep()
{
    const std::optional<PictureRecipe>& shown = form_.ShownPicture();
    if (!shown)
        return false;
    return favourites_.Toggle(HistoryEntry{*shown, QDateTime::currentSecsSinceEpoch()});
}

bool WindowHistory::ShownIsKept() const
{
    const std::optional<PictureRecipe>& shown = form_.ShownPicture();
    return shown && favourites_.Contains(*shown);
}

void WindowHistory::OptionsAboutToBeRead(bool replay)
{
    if (replayingOurs_)
        return;
    // A new picture takes the user's choice back; a picture opened from a
    // file has ticked the boxes as its own, which the user chose by opening
    // it.
    if (userChoice_ && !replay)
        form_.TickOptions(*userChoice_);
    userChoice_.reset();
}

void WindowHistory::RunStarted(const PictureRecipe& picture)
{
    if (replayingOurs_ && replayedEntry_)
        history_.Show(*replayedEntry_);
    else
        history_.Add(HistoryEntry{picture, QDateTime::currentSecsSinceEpoch()});
}

void WindowHistory::DrawAgain(const PictureRecipe& picture, std::optional<std::size_t> entry)
{
    if (!userChoice_)
        userChoice_ = Ticked(form_);
    replayingOurs_ = true;
    replayedEntry_ = entry;
    // Also when the run fails: the next run is a new picture again.
    const auto done = qScopeGuard([this] {
        replayingOurs_ = false;
        replayedEntry_.reset();
    });
    form_.DrawAgain(WithDraws(picture));
}
