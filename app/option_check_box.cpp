#include "app/option_check_box.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace app {

OptionCheckBox::OptionCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

// As the style does, the frame shows only once the keyboard has moved the
// focus: a click on a box, or the focus it has when the window opens, draws none.
void OptionCheckBox::paintEvent(QPaintEvent* event)
{
    QCheckBox::paintEvent(event);
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    QStyleOptionButton option;
    initStyleOption(&option);
    // The second box covers the first one's last row.
    const QRect frame = style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, this) & rect().adjusted(0, 0, 0, -1);
    QPainter painter(this);
    painter.setPen(QPen(QColor::fromRgb(FocusFrameColour), 1, Qt::DotLine));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

} // namespace app
