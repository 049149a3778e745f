#pragma once

#include <QLabel>

class TImage;

namespace app {

// "Right-click for the menu", over the picture at the program's very first
// start, since nothing else in the window tells that there is a menu. It goes
// at the first click on the picture or after a few seconds, and is never
// shown again.
class FirstStartHint : public QLabel
{
    Q_OBJECT

public:
    static constexpr int ShownMs = 6000;

    // Shows the hint in the window over its picture, unless it was shown once.
    static void ShowOnce(QWidget& window, TImage& picture);

private:
    FirstStartHint(QWidget& window, TImage& picture);
};

} // namespace app
