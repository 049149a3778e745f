#pragma once

#include "app/form_host.h"
#include "app/viewing_choices.h"

#include <QWidget>

class FullScreen;
class HistoryMenu;
class PictureMenu;
class WindowHistory;
class QCheckBox;
class Slideshow;
class TImage;
class ViewingMenu;

// The main window: the picture area with the two run options over its top
// right corner. It only routes events to the drawing run.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // Sets Form1 before anything else, and clears it again if construction fails.
    explicit TForm1(generator::RandomSource& random, SeedOfLatestRun seedOfLatestRun = {});
    ~TForm1() override;

    // Finishes creation by running FormCreate, which draws the first picture.
    void AfterConstruction();

    TImage* Image1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    PictureMenu* ContextMenu = nullptr;
    WindowHistory* History = nullptr;
    HistoryMenu* HistoryCommands = nullptr;
    ViewingMenu* ViewingChoiceMenu = nullptr;
    FullScreen* FullScreenMode = nullptr;

    void FormCreate();
    void Image1Click();
    void FormKeyDown(int key);

    // Ticks the check boxes as these options are, for the next picture and
    // after it until the user changes them.
    void TickOptions(generator::RunOptions options);
    // The next picture drawn is this one again: the check boxes take its
    // options.
    void ReplayNext(const picture::PictureRecipe& recipe);
    // Draws this picture again now, the check boxes taking its options.
    void DrawAgain(const picture::PictureRecipe& recipe);
    // Draws again the picture a PNG file written by the program keeps.
    // Throws PictureFileError for a file that holds none.
    void OpenPictureFile(const QString& fileName);

    // The finished picture on the screen, if there is one.
    const std::optional<picture::PictureRecipe>& ShownPicture() const { return host_.Shown(); }

    // The pace and the slideshow follow a change at once.
    const ViewingChoices& Viewing() const { return viewing_; }
    void SetViewing(const ViewingChoices& viewing);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void AddQuitKey();
    FormHost host_;
    ViewingChoices viewing_;
    Slideshow* slideshow_ = nullptr;
};

// The one main window, reachable from the handlers and the drawing run.
extern TForm1* Form1;
