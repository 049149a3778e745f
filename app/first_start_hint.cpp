#include "app/first_start_hint.h"

#include "app/save_folder.h"
#include "app/tform1.h"
#include "app/timage.h"

#include <QTimer>

namespace {

const QString ShownKey = QStringLiteral("firstStartHintShown");

} // namespace

void FirstStartHint::ShowOnce(TForm1& form)
{
    const std::unique_ptr<QSettings> settings = WindowSettings();
    if (settings->value(ShownKey).toBool())
        return;
    settings->setValue(ShownKey, true);
    (new FirstStartHint(form))->show();
}

FirstStartHint::FirstStartHint(TForm1& form) : QLabel(tr("Right-click for the menu"), &form)
{
    setObjectName(QStringLiteral("FirstStartHint"));
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("color: white; background: rgba(40, 40, 40, 200); padding: 6px 12px;"));
    // A click on the hint is a click on the picture under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    adjustSize();
    const QRect picture = form.Image1->geometry();
    move(picture.center().x() - width() / 2, picture.bottom() - height() - 24);
    connect(form.Image1, &TImage::OnClick, this, &QObject::deleteLater);
    connect(form.Image1, &TImage::OnContextMenu, this, &QObject::deleteLater);
    QTimer::singleShot(ShownMs, this, &QObject::deleteLater);
}
