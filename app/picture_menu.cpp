#include "picture_menu.h"

#include "animation_job.h"
#include "call_handler.h"
#include "help_text.h"
#include "save_folder.h"
#include "selvanto_command_line.h"
#include "shown_picture.h"
#include "surface_image.h"
#include "tform1.h"
#include "timage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>

#include <stdexcept>

namespace {

QString AskForSaveFile(const QString& caption, const QString& proposed, const QString& filter)
{
    return QFileDialog::getSaveFileName(Form1, caption, proposed, filter);
}

QString InSaveFolder(const QString& fileName)
{
    return QDir(SaveFolder()).filePath(fileName);
}

} // namespace

PictureMenu::PictureMenu(TForm1& form)
    : QObject(&form), chooseSaveFile(AskForSaveFile), form_(form)
{
    Menu = new QMenu(&form);
    SavePicture = AddCommand(tr("Save picture…"), &PictureMenu::SaveShownPicture);
    SavePicture->setShortcut(QKeySequence::Save);
    CopyPicture = AddCommand(tr("Copy picture"), &PictureMenu::CopyShownPicture);
    CopyPicture->setShortcut(QKeySequence::Copy);
    CopySeed = AddCommand(tr("Copy seed"), &PictureMenu::CopyShownSeed);
    SaveAnimation = AddCommand(tr("Save animation…"), &PictureMenu::SaveShownAnimation);
    Menu->addSeparator();
    Keys = AddCommand(tr("Keys"), &PictureMenu::ShowKeys);
    Keys->setShortcut(Qt::Key_F1);
    About = AddCommand(tr("About Selvanto"), &PictureMenu::ShowAbout);
    Menu->addSeparator();
    Description = Menu->addAction(QString());
    Description->setEnabled(false);
    form.addActions({SavePicture, CopyPicture, Keys});
    connect(Menu, &QMenu::aboutToShow, this, &PictureMenu::DescribeShownPicture);
}

void PictureMenu::Popup(QPoint screenPosition)
{
    Menu->popup(screenPosition);
}

QAction* PictureMenu::AddCommand(const QString& text, void (PictureMenu::*command)())
{
    QAction* action = Menu->addAction(text);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, command] { CallHandler([this, command] { (this->*command)(); }); });
    return action;
}

void PictureMenu::DescribeShownPicture()
{
    // The other commands stay enabled, so that their shortcuts work; they do
    // nothing in the moment after a run that failed, when there is no
    // finished picture.
    const std::optional<PictureRecipe>& shown = form_.ShownPicture();
    CopySeed->setEnabled(shown.has_value() && shown->seed.has_value());
    Description->setText(shown ? PictureDescription(*shown) : tr("No finished picture"));
}

void PictureMenu::SaveShownPicture()
{
    const std::optional<PictureRecipe> shown = form_.ShownPicture();
    if (!shown)
        return;
    const QString fileName = chooseSaveFile(tr("Save picture"), InSaveFolder(ProposedFileName(*shown, QStringLiteral("png"))),
                                            tr("PNG pictures (*.png)"));
    if (fileName.isEmpty())
        return;
    RememberSaveFolder(fileName);
    SavePictureFile(*shown, fileName);
}

void PictureMenu::CopyShownPicture()
{
    if (form_.ShownPicture())
        QGuiApplication::clipboard()->setImage(SurfaceRgbCopy(form_.Image1->Canvas()));
}

void PictureMenu::CopyShownSeed()
{
    const std::optional<PictureRecipe>& shown = form_.ShownPicture();
    if (shown && shown->seed)
        QGuiApplication::clipboard()->setText(PictureArguments(*shown->seed, shown->options).join(QLatin1Char(' ')));
}

void PictureMenu::SaveShownAnimation()
{
    const std::optional<PictureRecipe> shown = form_.ShownPicture();
    if (!shown)
        return;
    const QString fileName = chooseSaveFile(tr("Save animation"), InSaveFolder(ProposedFileName(*shown, QStringLiteral("gif"))),
                                            tr("Animations (*.gif *.webp)"));
    if (fileName.isEmpty())
        return;
    RememberSaveFolder(fileName);
    const std::optional<AnimationFormat> format = AnimationFormatOf(fileName);
    if (!format)
        throw std::runtime_error(tr("An animation is saved as .gif or .webp, not as '%1'.").arg(fileName).toStdString());
    new AnimationJob(AnimationRequest{*shown, *format, DefaultFramesPerSecond}, fileName, &form_);
}

void PictureMenu::ShowKeys()
{
    ShowHelpBox(keysBox_, tr("Keys"), KeysHelpText());
}

void PictureMenu::ShowAbout()
{
    ShowHelpBox(aboutBox_, tr("About Selvanto"), AboutText());
}

// Not modal: the window goes on drawing new pictures while the box is open.
// Made once and kept, hidden when closed: asked for again, the box comes to
// the front instead of a second one.
void PictureMenu::ShowHelpBox(QMessageBox*& box, const QString& title, const QString& text)
{
    if (!box) {
        box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Close, &form_);
        box->setTextFormat(Qt::RichText);
        box->setIconPixmap(QApplication::windowIcon().pixmap(64));
        box->setModal(false);
    }
    box->show();
    box->raise();
    box->activateWindow();
}
