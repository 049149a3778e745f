#pragma once

#include "app/gallery_actions.h"
#include "controller/picture_filter_model.h"
#include "controller/picture_list_model.h"
#include "controller/picture_source.h"
#include "thumbnails/thumbnail_drawer.h"

#include <QTemporaryDir>
#include <QWidget>

#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace app {

class ThumbnailGrid;

// The Pictures window: every picture of the history, the kept ones or the
// screensaver's as thumbnails, newest first under a heading for each day,
// with filters and a search above them. It shows the grid and routes what
// the user chooses to the list model and to the main window's actions.
class GalleryWindow final : public QWidget
{
    Q_OBJECT

public:
    GalleryWindow(const controller::PictureSource& source, GalleryActions& actions, QWidget* parent = nullptr);
    // The grid goes first: it shows the models and the drawer that are this
    // window's members.
    ~GalleryWindow() override;

    // Shows this list, as if chosen above the grid.
    void ShowList(controller::PictureList list);
    // Takes in the lists as the source has them now.
    void Reload();

    ThumbnailGrid& Grid() { return *grid_; }
    controller::PictureFilterModel& Filtered() { return filtered_; }
    thumbnails::ThumbnailDrawer& Drawer() { return drawer_; }

    QAction* OpenCommand = nullptr;
    QAction* KeepCommand = nullptr;
    QAction* RemoveCommand = nullptr;
    QAction* UndoCommand = nullptr;
    QAction* SaveCommand = nullptr;
    QAction* CopySeedCommand = nullptr;
    QAction* SelectAllCommand = nullptr;

    // Writes the chosen pictures as PNG files into folder, in the
    // background; Save asks for the folder first.
    void SaveInto(const QString& folder);
    // The file name a picture is saved under.
    static QString SavedName(const picture::PictureRecipe& picture);

signals:
    // The window came to the front: the records may have changed in
    // another window meanwhile.
    void Activated();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildFilters(QWidget& bar);
    void BuildCommands();
    void UpdateCommands();
    void ShowCount();
    QString DayHeading(const controller::DaySection& day) const;
    QString Tooltip(int pictureRow) const;
    std::vector<int> Chosen() const;
    void OpenChosen();
    void ToggleKeepChosen();
    void RemoveChosen();
    void UndoRemoval();
    void SaveChosen();
    void CopyChosenSeeds();
    void SelectAll();
    void DragOut(int row);

    const controller::PictureSource& source_;
    GalleryActions& actions_;
    controller::PictureListModel pictures_;
    controller::PictureFilterModel filtered_;
    thumbnails::ThumbnailDrawer drawer_;
    ThumbnailGrid* grid_ = nullptr;
    QComboBox* list_ = nullptr;
    QComboBox* extra_ = nullptr;
    QComboBox* intensify_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* count_ = nullptr;
    QMenu* menu_ = nullptr;
    // Each removal, for Undo while the window is open.
    std::vector<std::vector<history::RemovedEntry>> removals_;
    QTemporaryDir dragged_;
};

} // namespace app
