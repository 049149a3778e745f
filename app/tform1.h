#pragma once

#include "controller/picture_controller.h"
#include "controller/picture_records.h"
#include "controller/picture_view.h"

#include <QWidget>

#include <functional>

namespace app {
class FullScreen;
class GalleryCommands;
class HelpMenu;
class HistoryMenu;
class MessageLine;
class PictureMenu;
class ViewingMenu;
} // namespace app
class QAction;
class QCheckBox;
class QMenu;
class TImage;

// The main window: the picture area with the two run options over its top
// right corner. It shows what its picture controller says and routes its
// events there.
class TForm1 : public QWidget, private controller::PictureView
{
    Q_OBJECT

public:
    // Sets Form1 before anything else, and clears it again if construction fails.
    explicit TForm1(generator::RandomSource& random, controller::SeedOfLatestRun seedOfLatestRun = {});
    ~TForm1() override;

    // Finishes creation by running FormCreate, which draws the first picture.
    void AfterConstruction();

    // What the window shows, and how.
    controller::PictureController& Controller() { return controller_; }
    // The pictures drawn and kept, which the menus list.
    controller::PictureRecords& Records() { return records_; }

    // Inside another program's window: the picture alone fills the window.
    void ShowPictureOnly();
    // Tells where the menu is, at the program's very first start.
    void OfferFirstStartHint();

    void FormCreate();
    void Image1Click();
    void FormKeyDown(int key);

    // The widgets, for the tests of what they show and do.
    TImage* PictureArea() const { return Image1; }
    QCheckBox* ExtraFormulaBox() const { return CheckBox1; }
    QCheckBox* IntensifyBox() const { return CheckBox2; }
    QMenu* ContextMenu() const { return menu_; }
    app::PictureMenu* PictureCommands() const { return pictureCommands_; }
    app::HistoryMenu* HistoryCommands() const { return historyCommands_; }
    app::GalleryCommands* Gallery() const { return galleryCommands_; }
    app::HelpMenu* HelpCommands() const { return helpCommands_; }
    app::ViewingMenu* ViewingCommands() const { return viewingCommands_; }
    app::FullScreen* FullScreenMode() const { return fullScreen_; }
    app::MessageLine* Messages() const { return messages_; }

    QAction* NewPicture = nullptr;
    QAction* OpenPicture = nullptr;
    QAction* QuitCommand = nullptr;
    // Asks for the PNG file Open picture draws again; empty when the user
    // cancels. A dialog in the save folder; the tests answer it themselves.
    std::function<QString()> chooseOpenFile;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ShowMainWindow() override;
    bool WindowOpen() const override;
    generator::Surface& Canvas(generator::PictureScale scale) override;
    void RepaintNow() override;
    generator::RunOptions TickedOptions() const override;

    void BuildContextMenu();
    void AddQuitKey();
    void AddPictureFileCommands();
    void TickOptions(generator::RunOptions options);
    // Draws again the picture a PNG file written by the program keeps.
    // Throws PictureFileError for a file that holds none.
    void OpenPictureFile(const QString& fileName);

    controller::PictureRecords records_;
    controller::PictureController controller_;
    TImage* Image1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QMenu* menu_ = nullptr;
    app::PictureMenu* pictureCommands_ = nullptr;
    app::HistoryMenu* historyCommands_ = nullptr;
    app::GalleryCommands* galleryCommands_ = nullptr;
    app::HelpMenu* helpCommands_ = nullptr;
    app::ViewingMenu* viewingCommands_ = nullptr;
    app::FullScreen* fullScreen_ = nullptr;
    app::MessageLine* messages_ = nullptr;
};

// The one main window, reachable from the handlers and the drawing run.
extern TForm1* Form1;
