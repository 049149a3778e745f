#include "app/first_start_hint.h"

#include "app/save_folder.h"
#include "app/timage.h"

#include <QTimer>

namespace app {

namespace {

const QString ShownKey = QStringLiteral("firstStartHintShown");

} // namespace

void FirstStartHint::ShowOnce(QWidget& window, TImage& picture)
{
    const std::unique_ptr<QSettings> settings = WindowSettings();
    if (settings->value(ShownKey).toBool())
        return;
    settings->setValue(ShownKey, true);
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
    move(area.center().x() - width() / 2, area.bottom() - height() - 24);
    connect(&picture, &TImage::OnClick, this, &QObject::deleteLater);
    connect(&picture, &TImage::OnContextMenu, this, &QObject::deleteLater);
    QTimer::singleShot(ShownMs, this, &QObject::deleteLater);
}

} // namespace app
