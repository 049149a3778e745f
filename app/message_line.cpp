/*
 * Fits a word-wrapped label over the foot of the picture and hides it again on a timer or a click.
 * SayTrouble only words the trouble and hands it to Say, which places, shows and times the line.
 */
#include "app/message_line.h"

#include "app/timage.h"

namespace app {

MessageLine::MessageLine(QWidget& window, TImage& picture) : QLabel(&window), picture_(picture)
{
    setObjectName(QStringLiteral("MessageLine"));
    setWordWrap(true);
    setStyleSheet(QStringLiteral("color: white; background: rgba(120, 20, 20, 220); padding: 6px 12px;"));
    // A click on the line is a click on the picture under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    hide_.setSingleShot(true);
    hide_.setInterval(ShownMs);
    connect(&hide_, &QTimer::timeout, this, &QWidget::hide);
    connect(&picture, &TImage::OnClick, this, &QWidget::hide);
}

void MessageLine::Say(const QString& line)
{
    setText(line);
    const QRect area = picture_.geometry();
    const int width = area.width() - 48;
    resize(width, heightForWidth(width));
    move(area.left() + 24, area.bottom() - height() - 24);
    show();
    raise();
    // Starting a running timer begins it anew, so a later line gets its full time.
    hide_.start();
}

void MessageLine::SayTrouble(controller::RecordsTrouble trouble, const QString& detail)
{
    switch (trouble) {
    case controller::RecordsTrouble::FolderHeld:
        Say(tr("Another program holds the folder %1 locked. The pictures drawn and kept are written there once it lets go.")
                .arg(detail));
        break;
    case controller::RecordsTrouble::NotKept:
        Say(tr("The picture could not be kept: %1").arg(detail));
        break;
    case controller::RecordsTrouble::StillKept:
        Say(tr("The picture could not be let go: %1").arg(detail));
        break;
    }
}

} // namespace app
