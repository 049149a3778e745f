#include "app/tform1.h"

#include "app/call_handler.h"
#include "app/first_start_hint.h"
#include "app/full_screen.h"
#include "app/gallery_commands.h"
#include "app/help_menu.h"
#include "app/help_text.h"
#include "app/history_menu.h"
#include "app/message_line.h"
#include "app/option_captions.h"
#include "app/option_check_box.h"
#include "app/picture_menu.h"
#include "app/save_folder.h"
#include "app/timage.h"
#include "app/viewing_menu.h"
#include "history/data_folder.h"
#include "picture_files/picture_metadata.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QWindow>

#include <utility>

using app::CallHandler;
using app::ExtraFormulaCaption;
using app::ExtraFormulaTip;
using app::IntensifyCaption;
using app::IntensifyTip;
using app::FirstStartHint;
using app::FullScreen;
using app::GalleryCommands;
using app::HelpMenu;
using app::HistoryMenu;
using app::MessageLine;
using app::OptionCheckBox;
using app::PictureMenu;
using app::ViewingMenu;
using generator::RandomSource;
using generator::PictureScale;
using generator::RunOptions;
using generator::Surface;
using history::FavouritesFileName;
using history::HistoryFileName;
using history::ScreensaverFileName;
using picture::PictureRecipe;
using picture_files::ReadPictureRecipe;

TForm1* Form1 = nullptr;

namespace {

constexpr QPoint FramePosition{9, 2};
constexpr QSize ClientSize{783, 552};
constexpr QRect PictureGeometry{0, 0, Surface::BaseWidth, Surface::BaseHeight};
constexpr QRect CheckBox1Area{664, 0, 113, 17};
constexpr QRect CheckBox2Area{664, 16, 97, 17};
constexpr int CaptionPixelSize = 11;

// Long enough for any window manager to map a window, short enough that a
// window which never comes on screen does not hold up the drawing for long.
constexpr int ExposureDeadlineMs = 2000;

// The first run is drawn before the event loop starts, and until the window
// system has exposed the window every repaint is thrown away. So wait for the
// exposure, handling only window-system and timer events: clicks and keys stay
// queued for after the run, and a close in the meantime ends the wait.
void WaitUntilExposed(const QWindow& window)
{
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(ExposureDeadlineMs);
    while (window.isVisible() && !window.isExposed() && deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

QCheckBox* MakeOption(const QString& caption, const QRect& area, QWidget* parent)
{
    auto* box = new OptionCheckBox(caption, parent);
    box->setGeometry(area);
    // A check box fills its ground from the Button role: red text on black.
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    palette.setColor(QPalette::Button, Qt::black);
    box->setPalette(palette);
    box->setAutoFillBackground(true);
    // The classic dialog font is a bitmap font of Windows. The nearest
    // sans-serif with the captions fitting their boxes at the same height
    // has Arial's narrow metrics, which Liberation Sans shares.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(CaptionPixelSize);
    box->setFont(font);
    return box;
}

// The one local file a drag carries, if that is all it carries.
QString DraggedFile(const QMimeData* data)
{
    const QList<QUrl> urls = data->urls();
    return urls.size() == 1 && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}

} // namespace

TForm1::TForm1(RandomSource& random, controller::SeedOfLatestRun seedOfLatestRun) try
    : records_({HistoryFileName(), FavouritesFileName(), ScreensaverFileName()}),
      controller_(*this, records_, random, std::move(seedOfLatestRun))
{
    Form1 = this;
    setWindowTitle(QStringLiteral("Генератор рисунков Selvanto"));
    // Under Wayland no window may place itself: the compositor chooses, and
    // Qt drops the request without a word, as it should.
    move(FramePosition);
    resize(ClientSize);
    // A window manager will not maximise a window whose least and greatest
    // sizes agree, so only the least is set; the picture keeps its size and
    // place whatever the window's size.
    setMinimumSize(ClientSize);

    Image1 = new TImage(this);
    Image1->setGeometry(PictureGeometry);
    connect(Image1, &TImage::OnClick, this, [this] { CallHandler(this, [this] { Image1Click(); }); });

    CheckBox1 = MakeOption(ExtraFormulaCaption(), CheckBox1Area, this);
    CheckBox1->setToolTip(ExtraFormulaTip());
    CheckBox2 = MakeOption(IntensifyCaption(), CheckBox2Area, this);
    CheckBox2->setToolTip(IntensifyTip());
    for (QCheckBox* box : {CheckBox1, CheckBox2})
        connect(box, &QCheckBox::clicked, &controller_, &controller::PictureController::OptionsChangedByUser);
    connect(&controller_, &controller::PictureController::OptionsToShow, this, &TForm1::TickOptions);
    connect(&controller_, &controller::PictureController::NextPictureDue, this,
            [this] { CallHandler(this, [this] { controller_.DrawNew(); }); });
    setAcceptDrops(true);

    fullScreen_ = new FullScreen(*this, *Image1, {CheckBox1, CheckBox2});
    connect(fullScreen_, &FullScreen::ScaleFitsTheArea, this,
            [this](PictureScale scale) { CallHandler(this, [this, scale] { controller_.DrawAtScale(scale); }); });
    messages_ = new MessageLine(*this, *Image1);
    connect(&records_, &controller::PictureRecords::Troubled, messages_, &MessageLine::SayTrouble);
    BuildContextMenu();
} catch (...) {
    Form1 = nullptr;
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

// Ctrl+Q ends the program from the window and from full screen alike, as in
// every desktop program, and from the program's other windows (the Keys and
// About boxes, the Pictures window); a run under way finishes first, as
// with Esc.
void TForm1::AddQuitKey()
{
    QuitCommand = new QAction(tr("Quit"), this);
    QuitCommand->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QuitCommand->setShortcutContext(Qt::ApplicationShortcut);
    connect(QuitCommand, &QAction::triggered, this, [this] { CallHandler(this, [this] { close(); }); });
    addAction(QuitCommand);
}

// A new picture and a saved one, at the head of the menu: F5 as Enter does,
// Ctrl+O a PNG file from the folder pictures are saved in.
void TForm1::AddPictureFileCommands()
{
    NewPicture = menu_->addAction(tr("New picture"));
    NewPicture->setShortcut(Qt::Key_F5);
    NewPicture->setShortcutContext(Qt::WindowShortcut);
    connect(NewPicture, &QAction::triggered, this, [this] { CallHandler(this, [this] { controller_.DrawNew(); }); });
    OpenPicture = menu_->addAction(tr("Open picture…"));
    OpenPicture->setShortcut(QKeySequence::Open);
    OpenPicture->setShortcutContext(Qt::WindowShortcut);
    connect(OpenPicture, &QAction::triggered, this, [this] {
        const QString fileName = chooseOpenFile();
        if (!fileName.isEmpty())
            CallHandler(this, [this, &fileName] { OpenPictureFile(fileName); });
    });
    addActions({NewPicture, OpenPicture});
    chooseOpenFile = [this] {
        return QFileDialog::getOpenFileName(this, tr("Open picture"), SaveFolder(), tr("PNG pictures (*.png)"));
    };
}

// The whole context menu, top to bottom.
void TForm1::BuildContextMenu()
{
    menu_ = new QMenu(this);
    connect(Image1, &TImage::OnContextMenu, this, [this](QPoint at) { menu_->popup(at); });
    AddPictureFileCommands();
    menu_->addSeparator();
    historyCommands_ = new HistoryMenu(controller_, records_, *menu_, *this);
    galleryCommands_ = new GalleryCommands(controller_, records_, *menu_, *this);
    connect(historyCommands_, &HistoryMenu::AllKeptAsked, galleryCommands_,
            [this] { galleryCommands_->ShowGallery(controller::PictureList::Kept); });
    menu_->addSeparator();
    pictureCommands_ = new PictureMenu(controller_, *menu_, *this, *Image1);
    menu_->addSeparator();
    viewingCommands_ = new ViewingMenu(controller_, *menu_, *this, *fullScreen_);
    menu_->addSeparator();
    helpCommands_ = new HelpMenu(controller_, *menu_, *this);
    helpCommands_->AddHelpCommands(*menu_);
    AddQuitKey();
    menu_->addAction(QuitCommand);
    menu_->addSeparator();
    helpCommands_->AddDescription(*menu_);
}

void TForm1::AfterConstruction()
{
    CallHandler(this, [this] { FormCreate(); });
}

void TForm1::ShowPictureOnly()
{
    CheckBox1->hide();
    CheckBox2->hide();
    fullScreen_->FillAlways();
}

void TForm1::OfferFirstStartHint()
{
    FirstStartHint::ShowOnce(*this, *Image1);
}

void TForm1::FormCreate()
{
    controller_.DrawNew();
}

void TForm1::Image1Click()
{
    controller_.DrawNewForUser();
}

void TForm1::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape && isFullScreen())
        fullScreen_->Toggle();
    else if (key == Qt::Key_Escape)
        close();
    else
        controller_.DrawNewForUser();
}

// The check boxes show the options of the picture on the screen, and the
// user's own choice for the next new one.
void TForm1::TickOptions(RunOptions options)
{
    CheckBox1->setChecked(options.extraFormula);
    CheckBox2->setChecked(options.intensify);
}

void TForm1::OpenPictureFile(const QString& fileName)
{
    controller_.Open(ReadPictureRecipe(fileName));
}

// These are the drawing run's way to the screen, and on purpose they reach
// the components through the global Form1, not through this: the run
// belongs to the one main window, whichever handler started it and whatever
// object the controller was handed, and Form1 is set before FormCreate
// starts the first run, while this window is still being made. With one
// window the two are the same object; were they not, the run would still
// draw where the user looks.
void TForm1::ShowMainWindow()
{
    if (Form1->isVisible())
        return;
    Form1->setVisible(true);
    WaitUntilExposed(*Form1->windowHandle());
}

bool TForm1::WindowOpen() const
{
    return Form1->isVisible();
}

Surface& TForm1::Canvas(PictureScale scale)
{
    Form1->Image1->UseScale(scale);
    return Form1->Image1->Canvas();
}

void TForm1::RepaintNow()
{
    Form1->Image1->Refresh();
}

RunOptions TForm1::TickedOptions() const
{
    return RunOptions{Form1->CheckBox1->isChecked(), Form1->CheckBox2->isChecked()};
}

// The check boxes keep Space, Tab and the arrows; the keys they leave reach
// the window, which closes on Esc (or leaves full screen) and draws anew on
// Enter and F5.
void TForm1::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F5:
        CallHandler(this, [this, key = event->key()] { FormKeyDown(key); });
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DraggedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// The drop is acknowledged before the picture is drawn, so the program the
// file came from is not kept waiting for a whole drawing run.
void TForm1::dropEvent(QDropEvent* event)
{
    const QString fileName = DraggedFile(event->mimeData());
    // A source that quit at once may leave a drop with no name: there is no
    // file to read and nothing to say.
    if (fileName.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, fileName] { CallHandler(this, [this, &fileName] { OpenPictureFile(fileName); }); });
}
