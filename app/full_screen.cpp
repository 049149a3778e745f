#include "app/full_screen.h"

#include "app/tform1.h"
#include "app/timage.h"

#include <QCheckBox>
#include <QEvent>

namespace {

// The check boxes keep their distance from the picture's right edge, which
// in full screen is the screen's.
QRect AtRightEdge(const QRect& area, int pictureRight, int right)
{
    return area.translated(right - pictureRight, 0);
}

} // namespace

FullScreen::FullScreen(TForm1& form)
    : QObject(&form), form_(form), pictureArea_(form.Image1->geometry()),
      checkBox1Area_(form.CheckBox1->geometry()), checkBox2Area_(form.CheckBox2->geometry())
{
    form.installEventFilter(this);
}

void FullScreen::Toggle()
{
    form_.setWindowState(form_.windowState() ^ Qt::WindowFullScreen);
    LayOut();
}

void FullScreen::FillAlways()
{
    fillAlways_ = true;
    LayOut();
}

bool FullScreen::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)
        LayOut();
    return false;
}

void FullScreen::LayOut()
{
    if (fillAlways_ || form_.isFullScreen()) {
        const QRect whole = form_.rect();
        form_.Image1->setGeometry(whole);
        form_.CheckBox1->setGeometry(AtRightEdge(checkBox1Area_, pictureArea_.right(), whole.right()));
        form_.CheckBox2->setGeometry(AtRightEdge(checkBox2Area_, pictureArea_.right(), whole.right()));
    } else {
        form_.Image1->setGeometry(pictureArea_);
        form_.CheckBox1->setGeometry(checkBox1Area_);
        form_.CheckBox2->setGeometry(checkBox2Area_);
    }
}
