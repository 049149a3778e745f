#pragma once

#include "history/favourites.h"
#include "history/picture_history.h"
#include "app/run_listener.h"

#include <QObject>

#include <cstddef>
#include <optional>

class TForm1;

// The window's memory of its pictures: every run is added to the history as
// it starts, before anything is drawn; Back, Forward and the recent and kept
// pictures draw one again exactly. While such a picture is shown the check
// boxes show its options; the next new picture gets the user's own choice
// back, unless the user changed the boxes meanwhile.
class WindowHistory final : public QObject, public RunListener
{
    Q_OBJECT

public:
    WindowHistory(TForm1& form, const QString& historyFile, const QString& favouritesFile);

    const history::PictureHistory& History() const { return history_; }
    const history::Favourites& Kept() const { return favourites_; }

    // Each draws its picture at once; at either end of the history Back or
    // Forward does nothing.
    void Back();
    void Forward();
    void DrawEntry(std::size_t index);
    void DrawFavourite(std::size_t index);

    // Keeps the finished picture on the screen, or lets it go when it is
    // kept already. Returns whether it is kept now.
    bool ToggleKeep();
    // Whether the finished picture on the screen is kept.
    bool ShownIsKept() const;
    // Takes in what other windows kept since.
    void ReloadKept() { favourites_.Reload(); }

    void OptionsAboutToBeRead(bool replay) override;
    void RunStarted(const picture::PictureRecipe& picture) override;

private:
    void DrawAgain(const picture::PictureRecipe& picture, std::optional<std::size_t> entry);

    TForm1& form_;
    history::PictureHistory history_;
    history::Favourites favourites_;
    // Set while one of our own replays is on its way to its run.
    bool replayingOurs_ = false;
    // The history entry that replay draws, if it comes from the history.
    std::optional<std::size_t> replayedEntry_;
    // The boxes as the user left them, while they show a drawn-again
    // picture's options instead.
    std::optional<generator::RunOptions> userChoice_;
};
