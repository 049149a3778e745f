/*
 * Shows the recorded pictures as a grid of thumbnails and carries out commands on the chosen ones.
 * Two row numberings are in use: the grid and filtered_ count what the filters leave, pictures_
 * counts the whole list, and Chosen translates from the first to the second. Commands that change
 * the records do so through actions_ and then call Reload, after which row numbers taken earlier
 * no longer hold. Removals are stacked for undo until the window closes.
 */
#include "app/gallery_window.h"

#include "app/call_handler.h"
#include "app/export_job.h"
#include "app/option_captions.h"
#include "app/save_folder.h"
#include "app/selvanto_command_line.h"
#include "app/picture_saving.h"
#include "app/thumbnail_grid.h"
#include "picture_files/export_progress.h"
#include "thumbnails/brightest_shrink.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

using controller::DaySection;
using controller::PictureList;
using controller::RelativeDay;
using history::HistoryEntry;
using picture::PictureRecipe;

namespace app {

namespace {

// The three choices of an option filter, in the order of their combo box.
std::optional<bool> OptionChoice(int index)
{
    if (index == 1)
        return true;
    if (index == 2)
        return false;
    return std::nullopt;
}

// Draws 3, 0 and 7 give "3,0,7". SavedName relies on the comma as separator when it turns the text
// into a file name.
QString DrawsArgument(const std::vector<int>& draws)
{
    QStringList texts;
    for (const int draw : draws)
        texts.append(QString::number(draw));
    return texts.join(QLatin1Char(','));
}

// As Copy seed copies it: a command line both programs take.
QString PictureCommandLine(const PictureRecipe& picture)
{
    // This tests whether there is a seed, not its value, so seed 0 counts. A picture without one
    // is described by its draws instead.
    if (picture.seed)
        return PictureArguments(*picture.seed, picture.options).join(QLatin1Char(' '));
    QStringList arguments{QStringLiteral("--draws"), DrawsArgument(picture.draws)};
    if (picture.options.extraFormula)
        arguments.append(QStringLiteral("--extra"));
    if (picture.options.intensify)
        arguments.append(QStringLiteral("--intensify"));
    return arguments.join(QLatin1Char(' '));
}

// The picture alone at the window's size, as a saved file holds it.
PictureRecipe AtScaleOne(PictureRecipe picture)
{
    picture.options.scale = {};
    picture.wallpaper = std::nullopt;
    return picture;
}

} // namespace

GalleryWindow::GalleryWindow(const controller::PictureSource& source, GalleryActions& actions, QWidget* parent)
    : QWidget(parent, Qt::Window), source_(source), actions_(actions), pictures_(source_), filtered_(pictures_)
{
    setObjectName(QStringLiteral("GalleryWindow"));
    setWindowTitle(tr("Pictures"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QWidget(this);
    BuildFilters(*bar);
    layout->addWidget(bar);
    grid_ = new ThumbnailGrid(
        filtered_, drawer_, [this](const DaySection& day) { return DayHeading(day); },
        [this](int pictureRow) { return Tooltip(pictureRow); }, this);
    layout->addWidget(grid_, 1);
    BuildCommands();
    connect(grid_, &ThumbnailGrid::OpenAsked, this, &GalleryWindow::OpenChosen);
    connect(grid_, &ThumbnailGrid::RemoveAsked, this, &GalleryWindow::RemoveChosen);
    connect(grid_, &ThumbnailGrid::DragAsked, this, &GalleryWindow::DragOut);
    // The commands are brought up to date before the menu opens, because the choice can also rest
    // on the focused thumbnail, which may move without a change of selection.
    connect(grid_, &ThumbnailGrid::ContextMenuAsked, this, [this](QPoint at) {
        UpdateCommands();
        menu_->popup(at);
    });
    connect(&grid_->Selection(), &QItemSelectionModel::selectionChanged, this, &GalleryWindow::UpdateCommands);
    // Filtering and reloading alter the rows in the model, so the count follows the model's
    // signals rather than the filter widgets.
    connect(&filtered_, &QAbstractItemModel::layoutChanged, this, &GalleryWindow::ShowCount);
    connect(&filtered_, &QAbstractItemModel::rowsInserted, this, &GalleryWindow::ShowCount);
    connect(&filtered_, &QAbstractItemModel::rowsRemoved, this, &GalleryWindow::ShowCount);
    // Five columns and three rows and a half of thumbnails at first.
    resize(ThumbnailGrid::Spacing + 5 * (thumbnails::ThumbnailWidth + ThumbnailGrid::Spacing) + 40, 640);
    ShowCount();
    UpdateCommands();
    grid_->setFocus();
}

GalleryWindow::~GalleryWindow()
{
    // The grid was built with filtered_, drawer_ and callbacks into this object. Left to the
    // QWidget destructor, which deletes the children, it would go after those members; so it goes
    // first.
    delete grid_;
}

void GalleryWindow::BuildFilters(QWidget& bar)
{
    auto* layout = new QHBoxLayout(&bar);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new QComboBox(&bar);
    list_->setObjectName(QStringLiteral("PictureListChoice"));
    // The items must stand in the order of the PictureList values, since the index is cast
    // straight to one. Connecting after they are added keeps the filling of the box from counting
    // as a choice.
    list_->addItems({tr("All pictures"), tr("Kept pictures"), tr("Seen on the screensaver")});
    connect(list_, &QComboBox::currentIndexChanged, this, [this](int index) {
        filtered_.SetList(static_cast<PictureList>(index));
    });
    const auto optionChoice = [&bar](const QString& caption) {
        auto* choice = new QComboBox(&bar);
        // OptionChoice depends on this order: index 0 sets no condition, 1 asks for the option on
        // and 2 for it off.
        choice->addItems({tr("%1: either").arg(caption), tr("%1: on").arg(caption), tr("%1: off").arg(caption)});
        return choice;
    };
    extra_ = optionChoice(ExtraFormulaCaption());
    extra_->setObjectName(QStringLiteral("ExtraFormulaChoice"));
    connect(extra_, &QComboBox::currentIndexChanged, this, [this](int index) { filtered_.SetExtraFormula(OptionChoice(index)); });
    intensify_ = optionChoice(IntensifyCaption());
    intensify_->setObjectName(QStringLiteral("IntensifyChoice"));
    connect(intensify_, &QComboBox::currentIndexChanged, this, [this](int index) { filtered_.SetIntensify(OptionChoice(index)); });
    search_ = new QLineEdit(&bar);
    search_->setObjectName(QStringLiteral("PictureSearch"));
    search_->setPlaceholderText(tr("Search by seed or time"));
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { filtered_.SetSearch(text); });
    count_ = new QLabel(&bar);
    count_->setObjectName(QStringLiteral("PictureCount"));
    layout->addWidget(list_);
    layout->addWidget(extra_);
    layout->addWidget(intensify_);
    layout->addWidget(search_, 1);
    layout->addWidget(count_);
}

void GalleryWindow::BuildCommands()
{
    menu_ = new QMenu(this);
    // Makes one action for both the menu and the window; being on the window is what lets its
    // shortcut work with the menu closed.
    const auto add = [this](const QString& text, const QKeySequence& key, void (GalleryWindow::*command)()) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
        menu_->addAction(action);
        return action;
    };
    OpenCommand = add(tr("Open"), QKeySequence(Qt::Key_Return), &GalleryWindow::OpenChosen);
    KeepCommand = add(tr("Keep"), QKeySequence(Qt::CTRL | Qt::Key_D), &GalleryWindow::ToggleKeepChosen);
    menu_->addSeparator();
    RemoveCommand = add(tr("Remove from the history…"), QKeySequence::Delete, &GalleryWindow::RemoveChosen);
    UndoCommand = add(tr("Undo removal"), QKeySequence::Undo, &GalleryWindow::UndoRemoval);
    menu_->addSeparator();
    SaveCommand = add(tr("Save as PNG files…"), QKeySequence::Save, &GalleryWindow::SaveChosen);
    CopySeedCommand = add(tr("Copy seed"), QKeySequence::Copy, &GalleryWindow::CopyChosenSeeds);
    menu_->addSeparator();
    SelectAllCommand = add(tr("Select all"), QKeySequence::SelectAll, &GalleryWindow::SelectAll);
    // The grid handles Enter and Delete itself, where a line edit has the
    // focus they are its own.
    OpenCommand->setShortcutContext(Qt::WidgetShortcut);
    RemoveCommand->setShortcutContext(Qt::WidgetShortcut);
}

void GalleryWindow::SelectAll()
{
    // An empty list has no last row to build the range from. The range runs over the filtered
    // rows, so pictures hidden by a filter are not selected.
    if (filtered_.rowCount() > 0)
        grid_->Selection().select(QItemSelection(filtered_.index(0, 0), filtered_.index(filtered_.rowCount() - 1, 0)),
                                  QItemSelectionModel::Select);
}

// Sets which commands can be used, from the current choice and the undo stack. It must run after
// any change to either, or to what is kept.
void GalleryWindow::UpdateCommands()
{
    const std::vector<int> chosen = Chosen();
    const bool any = !chosen.empty();
    OpenCommand->setEnabled(chosen.size() == 1);
    KeepCommand->setEnabled(any);
    // all_of is true for an empty range, hence the test of any. With two of three chosen pictures
    // kept the command still reads Keep, matching what ToggleKeepChosen then does.
    const bool allKept = any && std::ranges::all_of(chosen, [this](int row) { return pictures_.IsKept(row); });
    KeepCommand->setText(allKept ? tr("Let go") : tr("Keep"));
    // One chosen picture from another list is enough to disable removal, as the entries are
    // removed from the history.
    RemoveCommand->setEnabled(any && std::ranges::all_of(chosen, [this](int row) { return pictures_.ListOf(row) == PictureList::History; }));
    UndoCommand->setEnabled(!removals_.empty());
    SaveCommand->setEnabled(any);
    CopySeedCommand->setEnabled(any);
}

void GalleryWindow::ShowCount()
{
    count_->setText(tr("%n picture(s)", nullptr, filtered_.rowCount()));
}

bool GalleryWindow::event(QEvent* event)
{
    // GalleryCommands answers this signal by having the records reloaded, so coming back to the
    // window brings it up to date. The event still goes on to QWidget.
    if (event->type() == QEvent::WindowActivate)
        emit Activated();
    return QWidget::event(event);
}

// Undo holds while the window is open.
void GalleryWindow::closeEvent(QCloseEvent* event)
{
    removals_.clear();
    UpdateCommands();
    QWidget::closeEvent(event);
}

void GalleryWindow::ShowList(PictureList list)
{
    // Going through the combo box keeps the box and the filter in step. If the list is already
    // chosen, no signal comes and the filter stays as it is.
    list_->setCurrentIndex(static_cast<int>(list));
}

void GalleryWindow::Reload()
{
    pictures_.Reload();
    // What is kept may have changed without any change of selection, so the commands are not left
    // to the selection's signal.
    UpdateCommands();
}

QString GalleryWindow::DayHeading(const DaySection& day) const
{
    switch (day.relative) {
    case RelativeDay::Today:
        return tr("Today");
    case RelativeDay::Yesterday:
        return tr("Yesterday");
    case RelativeDay::Earlier:
        break;
    }
    return QLocale().toString(day.day, QLocale::LongFormat);
}

QString GalleryWindow::Tooltip(int pictureRow) const
{
    // The entry's time is in seconds since the epoch and is shown in local time.
    const HistoryEntry& entry = pictures_.Entry(pictureRow);
    const QString time = QLocale().toString(QDateTime::fromSecsSinceEpoch(entry.time).toLocalTime(), QLocale::ShortFormat);
    QString text = PictureDescription(entry.picture) + QLatin1Char('\n') + time;
    if (pictures_.IsKept(pictureRow))
        text += QLatin1Char('\n') + tr("Kept");
    return text;
}

// The selection, or the thumbnail with the focus when nothing is selected;
// rows of the whole list.
std::vector<int> GalleryWindow::Chosen() const
{
    // The grid's selection already comes as rows of the whole list; the current index is a
    // filtered row and has to be translated.
    std::vector<int> rows = grid_->SelectedPictureRows();
    const QModelIndex current = grid_->Selection().currentIndex();
    if (rows.empty() && current.isValid())
        rows.push_back(filtered_.PictureRow(current.row()));
    return rows;
}

void GalleryWindow::OpenChosen()
{
    const QModelIndex current = grid_->Selection().currentIndex();
    const std::vector<int> chosen = Chosen();
    // The focused thumbnail wins if it is part of the selection, otherwise the first chosen row is
    // opened; -1 means there is nothing to open. With three selected and the focus on the second,
    // the second opens.
    int row = -1;
    if (current.isValid() && grid_->Selection().isSelected(current))
        row = filtered_.PictureRow(current.row());
    else if (!chosen.empty())
        row = chosen.front();
    if (row >= 0)
        actions_.Open(pictures_.ListOf(row), pictures_.IndexInList(row));
}

void GalleryWindow::ToggleKeepChosen()
{
    const std::vector<int> chosen = Chosen();
    if (chosen.empty())
        return;
    // A mixed choice is kept as a whole; it is let go when all of it is kept already. With two of
    // three kept, keep is true and the third alone is changed.
    const bool keep = !std::ranges::all_of(chosen, [this](int row) { return pictures_.IsKept(row); });
    // The recipes are copied out before the first change, so that the second loop depends on no
    // row number while the records change.
    std::vector<PictureRecipe> changed;
    for (const int row : chosen) {
        if (pictures_.IsKept(row) != keep)
            changed.push_back(pictures_.Entry(row).picture);
    }
    for (const PictureRecipe& picture : changed)
        actions_.SetKept(picture, keep);
    Reload();
}

void GalleryWindow::RemoveChosen()
{
    const std::vector<int> chosen = Chosen();
    // The grid's RemoveAsked signal comes here without passing through the action, so the action's
    // enabled state has to be checked again.
    if (chosen.empty() || !RemoveCommand->isEnabled())
        return;
    // Cancel is the default button, so pressing Enter straight away removes nothing.
    const auto answer = QMessageBox::question(this, tr("Remove from the history"),
                                              tr("Remove %n picture(s) from the history? Undo puts them back while this window is open.",
                                                 nullptr, static_cast<int>(chosen.size())),
                                              QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Yes)
        return;
    std::vector<HistoryEntry> entries;
    for (const int row : chosen)
        entries.push_back(pictures_.Entry(row));
    std::vector<history::RemovedEntry> removed = actions_.RemoveFromHistory(entries);
    // An empty batch would make a later Undo do nothing visible, so it is not stacked.
    if (!removed.empty())
        removals_.push_back(std::move(removed));
    Reload();
}

void GalleryWindow::UndoRemoval()
{
    if (removals_.empty())
        return;
    // The latest batch comes back first, and as a whole: after removing three pictures and then
    // one, the first Undo restores the one and the second the three.
    actions_.RestoreToHistory(removals_.back());
    removals_.pop_back();
    Reload();
}

QString GalleryWindow::SavedName(const PictureRecipe& picture)
{
    // Seed 1234 gives "selvanto-00001234", the zeros making names sort by seed; draws 3, 0 and 7
    // give "selvanto-draws-3-0-7". The options are added behind, so pictures that differ in them
    // get different names.
    QString name = picture.seed ? QStringLiteral("selvanto-%1").arg(*picture.seed, 8, 10, QLatin1Char('0'))
                                : QStringLiteral("selvanto-draws-") + DrawsArgument(picture.draws).replace(QLatin1Char(','), QLatin1Char('-'));
    if (picture.options.extraFormula)
        name += QStringLiteral("-extra");
    if (picture.options.intensify)
        name += QStringLiteral("-intensify");
    return name + QStringLiteral(".png");
}

void GalleryWindow::SaveChosen()
{
    if (Chosen().empty())
        return;
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Save as PNG files into a folder"), SaveFolder());
    if (folder.isEmpty())
        return;
    // The function is given a file path, so a name is put inside the folder; no file of that name
    // is written here.
    RememberSaveFolder(QDir(folder).filePath(QStringLiteral("picture.png")));
    SaveInto(folder);
}

void GalleryWindow::SaveInto(const QString& folder)
{
    // The recipes are copied on this thread, because the work below runs on the worker and must
    // not read the models while the window changes them.
    std::vector<PictureRecipe> saved;
    for (const int row : Chosen())
        saved.push_back(AtScaleOne(pictures_.Entry(row).picture));
    // The job deletes itself when it has ended, and as a child of this window it is cancelled and
    // waited for if the window is destroyed first.
    new ExportJob(
        [saved, folder](const picture_files::ExportProgress& progress, const std::atomic<bool>& cancel) {
            const int count = static_cast<int>(saved.size());
            for (int i = 0; i < count; ++i) {
                // The flag is looked at between pictures, so one already being written is finished
                // first.
                if (cancel)
                    throw picture_files::ExportCancelled();
                SavePictureFile(saved[static_cast<std::size_t>(i)], QDir(folder).filePath(SavedName(saved[static_cast<std::size_t>(i)])));
                // Progress counts finished pictures: for three of them it reports 1, 2 and 3 of 3.
                progress(i + 1, count);
            }
        },
        folder, this);
}

void GalleryWindow::CopyChosenSeeds()
{
    QStringList lines;
    for (const int row : Chosen())
        lines.append(PictureCommandLine(pictures_.Entry(row).picture));
    // With nothing chosen the clipboard keeps what it holds.
    if (!lines.isEmpty())
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

// The thumbnail dragged out becomes the picture's PNG file, written into a
// folder of this window's that goes with it.
void GalleryWindow::DragOut(int row)
{
    // Without its folder there is nowhere to write the file, so no drag starts.
    if (!dragged_.isValid())
        return;
    // Here row is a filtered row, unlike those Chosen returns, and is looked up in filtered_.
    const PictureRecipe picture = AtScaleOne(filtered_.Entry(row).picture);
    const QString fileName = QDir(dragged_.path()).filePath(SavedName(picture));
    // The name holds the seed or draws and both options, so a file already there is the same
    // picture from an earlier drag and need not be drawn again.
    if (!QFile::exists(fileName)) {
        try {
            SavePictureFile(picture, fileName);
        } catch (const std::exception& failure) {
            ShowFailure(this, QString::fromLocal8Bit(failure.what()));
            return;
        }
    }
    // The drag takes ownership of the mime data, and Qt deletes the drag itself when it is over.
    auto* files = new QMimeData;
    files->setUrls({QUrl::fromLocalFile(fileName)});
    auto* drag = new QDrag(this);
    drag->setMimeData(files);
    // Find may return null, in which case the drag goes ahead without a picture at the pointer;
    // otherwise the thumbnail is shown at half its size.
    if (const QImage* thumbnail = drawer_.Find(picture))
        drag->setPixmap(QPixmap::fromImage(thumbnail->scaled(thumbnail->size() / 2)));
    // Offering a copy and no move leaves the file in the folder, where a later drag of the same
    // picture finds it.
    drag->exec(Qt::CopyAction);
}

} // namespace app
