#include "app/picture_menu.h"

#include "picture_files/animation_export.h"
#include "app/call_handler.h"
#include "app/save_folder.h"
#include "app/export_job.h"
#include "picture_files/large_picture_export.h"
#include "app/selvanto_command_line.h"
#include "app/picture_saving.h"
#include "surface_image/surface_image.h"
#include "app/timage.h"
#include "controller/picture_controller.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QMenu>
#include <QMimeData>
#include <QScreen>

#include <algorithm>
#include <stdexcept>

using generator::PictureScale;
using generator::PixelSize;
using generator::Surface;
using picture::PictureRecipe;
using picture_files::AnimationFormat;
using picture_files::AnimationFormatOf;
using picture_files::AnimationRequest;
using picture_files::DefaultFramesPerSecond;
using picture_files::ExportAnimation;
using picture_files::ExportLargePicture;
using picture_files::ExportProgress;
using surface_image::SurfaceRgbCopy;

namespace app {

namespace {

SaveFileChooser FileDialogOver(QWidget& window)
{
    return [&window](const QString& caption, const QString& proposed, const QString& filter) {
        QFileDialog dialog(&window, caption, QFileInfo(proposed).absolutePath(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectFile(QFileInfo(proposed).fileName());
        // Room for every column's heading and every file's size, which
        // longer languages than English cut short in the dialog's own size.
        const QFontMetrics text = dialog.fontMetrics();
        dialog.resize(dialog.sizeHint().expandedTo(QSize(100 * text.averageCharWidth(), 30 * text.height())));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
}

SizeChooser SizeListOver(QWidget& window)
{
    return [&window](const QStringList& sizes) {
        QInputDialog dialog(&window);
        dialog.setWindowTitle(PictureMenu::tr("Save large picture"));
        dialog.setLabelText(PictureMenu::tr("Size in pixels:"));
        dialog.setComboBoxItems(sizes);
        dialog.setComboBoxEditable(false);
        // Wide enough for its title, with room for the frame's buttons,
        // which a dialog sized for its list alone cuts short in some
        // languages.
        dialog.setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 160);
        if (dialog.exec() != QDialog::Accepted)
            return -1;
        return static_cast<int>(sizes.indexOf(dialog.textValue()));
    };
}

// The larger scales, 2 ... Surface::MaxScale, by the size of their pictures.
QStringList LargeSizes()
{
    QStringList sizes;
    for (int scale = 2; scale <= Surface::MaxScale; ++scale)
        sizes << PictureMenu::tr("%1 × %2").arg(Surface::BaseWidth * scale).arg(Surface::BaseHeight * scale);
    return sizes;
}

QString InSaveFolder(const QString& fileName)
{
    return QDir(SaveFolder()).filePath(fileName);
}

} // namespace

PictureMenu::PictureMenu(controller::PictureController& pictures, QMenu& menu, QWidget& window, TImage& picture)
    : QObject(&window), chooseSaveFile(FileDialogOver(window)), chooseSize(SizeListOver(window)), pictures_(pictures),
      window_(window), picture_(picture)
{
    SavePicture = AddCommand(tr("Save picture…"), &PictureMenu::SavePictureOnScreen);
    SavePicture->setShortcut(QKeySequence::Save);
    CopyPicture = AddCommand(tr("Copy picture"), &PictureMenu::CopyPictureOnScreen);
    CopyPicture->setShortcut(QKeySequence::Copy);
    CopySeed = AddCommand(tr("Copy seed"), &PictureMenu::CopySeedOnScreen);
    SaveAnimation = AddCommand(tr("Save animation…"), &PictureMenu::SaveAnimationOnScreen);
    SaveLargePicture = AddCommand(tr("Save large picture…"), &PictureMenu::SavePictureOnScreenLarger);
    SaveForThisScreen = AddCommand(tr("Save for this screen…"), &PictureMenu::SavePictureOnScreenForTheScreen);
    menu.addActions({SavePicture, CopyPicture, CopySeed, SaveAnimation, SaveLargePicture, SaveForThisScreen});
    window.addActions({SavePicture, CopyPicture});
    connect(&menu, &QMenu::aboutToShow, this, &PictureMenu::OfferCommands);
}

QAction* PictureMenu::AddCommand(const QString& text, void (PictureMenu::*command)())
{
    auto* action = new QAction(text, this);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, command] { CallHandler(&window_, [this, command] { (this->*command)(); }); });
    return action;
}

void PictureMenu::OfferCommands()
{
    // The other commands stay enabled, so that their shortcuts work; they act
    // on a picture still growing as on a finished one, and do nothing in the
    // moment after a run that failed, when there is no picture.
    const std::optional<PictureRecipe> shown = pictures_.OnScreen();
    CopySeed->setEnabled(shown.has_value() && shown->seed.has_value());
}

// A picture still growing is saved as it will be once finished, drawn in
// the background.
void PictureMenu::SavePictureOnScreen()
{
    const std::optional<PictureRecipe> shown = pictures_.OnScreen();
    if (!shown)
        return;
    if (!pictures_.Finished()) {
        ExportInBackground(*shown, tr("Save picture"));
        return;
    }
    const QString fileName = AskForFile(tr("Save picture"), *shown, QStringLiteral("png"), tr("PNG pictures (*.png)"));
    if (!fileName.isEmpty())
        SavePictureFile(*shown, fileName);
}

// The PNG a save writes, parameters and all, so that a copy pasted into a
// file draws again like a saved one; the image itself for programs that ask
// for one; with a seed, its command-line words as text too. Qt hands out the
// PNG as it is, and encodes the image only for other formats.
void PictureMenu::CopyPictureOnScreen()
{
    const std::optional<PictureRecipe> shown = pictures_.OnScreen();
    if (!shown)
        return;
    auto* copied = new QMimeData;
    const QByteArray png = PicturePng(*shown);
    copied->setData(QStringLiteral("image/png"), png);
    // A picture still growing is copied as it will be once finished.
    copied->setImageData(pictures_.Finished() ? SurfaceRgbCopy(picture_.Canvas()) : QImage::fromData(png, "PNG"));
    if (shown->seed)
        copied->setText(PictureArguments(*shown->seed, shown->options).join(QLatin1Char(' ')));
    QGuiApplication::clipboard()->setMimeData(copied);
}

void PictureMenu::CopySeedOnScreen()
{
    const std::optional<PictureRecipe> shown = pictures_.OnScreen();
    if (shown && shown->seed)
        QGuiApplication::clipboard()->setText(PictureArguments(*shown->seed, shown->options).join(QLatin1Char(' ')));
}

void PictureMenu::SaveAnimationOnScreen()
{
    const std::optional<PictureRecipe> shown = pictures_.OnScreen();
    if (!shown)
        return;
    const QString fileName = AskForFile(tr("Save animation"), *shown, QStringLiteral("gif"), tr("Animations (*.gif *.webp)"));
    if (fileName.isEmpty())
        return;
    const std::optional<AnimationFormat> format = AnimationFormatOf(fileName);
    if (!format)
        throw std::runtime_error(tr("An animation is saved as .gif or .webp, not as '%1'.").arg(fileName).toStdString());
    const AnimationRequest request{*shown, *format, DefaultFramesPerSecond};
    new ExportJob([request, fileName](const ExportProgress& progress,
                                      const std::atomic<bool>& cancel) { ExportAnimation(request, fileName, progress, cancel); },
                  fileName, &window_);
}

void PictureMenu::SavePictureOnScreenLarger()
{
    std::optional<PictureRecipe> large = pictures_.OnScreen();
    if (!large)
        return;
    const int size = chooseSize(LargeSizes());
    if (size < 0)
        return;
    large->options.scale = PictureScale::Whole(size + 2);
    ExportInBackground(*large, tr("Save large picture"));
}

// A wallpaper of the screen the window is on, in the screen's own pixels:
// the picture at the largest scale that fits, centred on black.
void PictureMenu::SavePictureOnScreenForTheScreen()
{
    std::optional<PictureRecipe> wallpaper = pictures_.OnScreen();
    if (!wallpaper)
        return;
    const QScreen& screen = *window_.screen();
    const QSize pixels = screen.size() * screen.devicePixelRatio();
    const PixelSize size{pixels.width(), pixels.height()};
    // A screen smaller than the window's picture gets that picture alone.
    const std::optional<PictureScale> fitting = PictureScale::LargestFitting(size);
    wallpaper->options.scale = fitting.value_or(PictureScale());
    if (fitting)
        wallpaper->wallpaper = size;
    ExportInBackground(*wallpaper, tr("Save for this screen"));
}

// The file the user names for the picture, offered under its proposed name
// in the folder of the last save, which it becomes; empty when none is named.
QString PictureMenu::AskForFile(const QString& title, const PictureRecipe& picture, const QString& suffix,
                                const QString& filter)
{
    const QString fileName = chooseSaveFile(title, InSaveFolder(ProposedFileName(picture, suffix)), filter);
    if (!fileName.isEmpty())
        RememberSaveFolder(fileName);
    return fileName;
}

void PictureMenu::ExportInBackground(const PictureRecipe& picture, const QString& title)
{
    const QString fileName = AskForFile(title, picture, QStringLiteral("png"), tr("PNG pictures (*.png)"));
    if (fileName.isEmpty())
        return;
    new ExportJob([picture, fileName](const ExportProgress& progress,
                                      const std::atomic<bool>& cancel) { ExportLargePicture(picture, fileName, progress, cancel); },
                  fileName, &window_);
}

} // namespace app
