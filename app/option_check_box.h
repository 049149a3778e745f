#pragma once

#include <QCheckBox>

namespace app {

// A run option's check box: red on black, and with a light frame around its
// caption while it has the keyboard focus, which the style's own dark frame
// would leave unseen on black.
class OptionCheckBox final : public QCheckBox
{
    Q_OBJECT

public:
    OptionCheckBox(const QString& caption, QWidget* parent);

    static constexpr QRgb FocusFrameColour = 0xFFFFFFFF;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace app
