#include "app/tform1.h"

#include "app/call_handler.h"
#include "history/data_folder.h"
#include "app/full_screen.h"
#include "app/help_text.h"
#include "app/history_menu.h"
#include "app/option_captions.h"
#include "app/option_check_box.h"
#include "app/picture_menu.h"
#include "picture_files/picture_metadata.h"
#include "app/slideshow.h"
#include "app/timage.h"
#include "app/viewing_menu.h"
#include "app/window_history.h"

#include <QAction>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>

#include <utility>

using generator::RandomSource;
using generator::RunOptions;
using generator::Surface;
using history::FavouritesFileName;
using history::HistoryFileName;
using picture::PictureRecipe;
using picture_files::ReadPictureRecipe;

TForm1* Form1 = nullptr;

namespace {

constexpr QPoint FramePosition{9, 2};
constexpr QSize ClientSize{783, 552};
constexpr QRect PictureArea{0, 0, Surface::BaseWidth, Surface::BaseHeight};
constexpr QRect CheckBox1Area{664, 0, 113, 17};
constexpr QRect CheckBox2Area{664, 16, 97, 17};
constexpr int CaptionPixelSize = 11;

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

TForm1::TForm1(RandomSource& random, SeedOfLatestRun seedOfLatestRun) try
    : host_(random, std::move(seedOfLatestRun))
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
    Image1->setGeometry(PictureArea);
    connect(Image1, &TImage::OnClick, this, [this] { CallHandler([this] { Image1Click(); }); });

    CheckBox1 = MakeOption(ExtraFormulaCaption(), CheckBox1Area, this);
    CheckBox1->setToolTip(ExtraFormulaTip());
    CheckBox2 = MakeOption(IntensifyCaption(), CheckBox2Area, this);
    CheckBox2->setToolTip(IntensifyTip());

    ContextMenu = new PictureMenu(*this);
    connect(Image1, &TImage::OnContextMenu, ContextMenu, &PictureMenu::Popup);
    History = new WindowHistory(*this, HistoryFileName(), FavouritesFileName());
    host_.Listen(History);
    HistoryCommands = new HistoryMenu(*this);
    setAcceptDrops(true);

    FullScreenMode = new FullScreen(*this);
    ViewingChoiceMenu = new ViewingMenu(*this, *ContextMenu->Menu, ContextMenu->Keys);
    slideshow_ = new Slideshow(this);
    connect(slideshow_, &Slideshow::NextPictureDue, this, [this] { CallHandler([this] { host_.Draw(); }); });
    host_.runStarted = [this] { slideshow_->PictureStarted(); };
    host_.pictureFinished = [this] { slideshow_->PictureFinished(); };
    AddQuitKey();
} catch (...) {
    Form1 = nullptr;
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

// Ctrl+Q ends the program from the window and from full screen alike, as in
// every desktop program; a run under way finishes first, as with Esc.
void TForm1::AddQuitKey()
{
    auto* quit = new QAction(this);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::WindowShortcut);
    connect(quit, &QAction::triggered, this, [this] { CallHandler([this] { close(); }); });
    addAction(quit);
}

void TForm1::AfterConstruction()
{
    CallHandler([this] { FormCreate(); });
}

void TForm1::FormCreate()
{
    host_.Draw();
}

void TForm1::Image1Click()
{
    host_.Draw();
}

void TForm1::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape && isFullScreen())
        FullScreenMode->Toggle();
    else if (key == Qt::Key_Escape)
        close();
    else
        host_.Draw();
}

void TForm1::SetViewing(const ViewingChoices& viewing)
{
    viewing_ = viewing;
    slideshow_->Choose(viewing.slideshow, viewing.slideshowSeconds);
}

void TForm1::TickOptions(RunOptions options)
{
    CheckBox1->setChecked(options.extraFormula);
    CheckBox2->setChecked(options.intensify);
}

void TForm1::ReplayNext(const PictureRecipe& recipe)
{
    TickOptions(recipe.options);
    host_.ReplayNext(recipe);
}

void TForm1::DrawAgain(const PictureRecipe& recipe)
{
    ReplayNext(recipe);
    host_.Draw();
}

void TForm1::OpenPictureFile(const QString& fileName)
{
    DrawAgain(ReadPictureRecipe(fileName));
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
        CallHandler([this, key = event->key()] { FormKeyDown(key); });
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
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, fileName] { CallHandler([this, &fileName] { OpenPictureFile(fileName); }); });
}
