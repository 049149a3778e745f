/*
 * Shows a label over the picture once and lets it delete itself. A stored setting decides whether
 * it appears; a click, a context menu or the timer ends it, whichever comes first.
 */
#include "app/first_start_hint.h"

#include "app/window_settings.h"
#include "app/timage.h"

#include <QTimer>

namespace app {

void FirstStartHint::ShowOnce(QWidget& window, TImage& picture)
{
    if (ReadWindowSetting(WindowSetting::FirstStartHintShown).toBool())
        return;
    WriteWindowSetting(WindowSetting::FirstStartHintShown, true);
    (new FirstStartHint(window, picture))->show();
}

FirstStartHint::FirstStartHint(QWidget& window, TImage& picture) : QLabel(tr("Right-click for the menu"), &window)
{
    setObjectName(QStringLiteral("FirstStartHint"));
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("color: white; background: rgba(40, 40, 40, 200); padding: 6px 12px;"));
    // A click on the hint is a click on the picture under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    adjustSize();
    const QRect area = picture.geometry();
    // Centred, with a gap of about 24 pixels below. For a 400 by 300 picture at 0, 0 and a hint of
    // 150 by 30, x is 199 - 75 = 124 and y is 299 - 30 - 24 = 245.
    move(area.center().x() - width() / 2, area.bottom() - height() - 24);
    connect(&picture, &TImage::OnClick, this, &QObject::deleteLater);
    connect(&picture, &TImage::OnContextMenu, this, &QObject::deleteLater);
    QTimer::singleShot(ShownMs, this, &QObject::deleteLater);
}

} // namespace app
