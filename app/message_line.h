#pragma once

#include "controller/picture_records.h"

#include <QLabel>
#include <QTimer>

class TImage;

namespace app {

// One line over the foot of the picture for what went wrong beside the
// drawing: a picture that could not be kept or let go, a data folder another
// program holds. A box would stop the slideshow and every key; this line
// stays a while and goes at a click on the picture, and a new one takes its
// place.
class MessageLine final : public QLabel
{
    Q_OBJECT

public:
    static constexpr int ShownMs = 10000;

    MessageLine(QWidget& window, TImage& picture);

    void Say(const QString& line);
    // The records' trouble in the window's words.
    void SayTrouble(controller::RecordsTrouble trouble, const QString& detail);

private:
    TImage& picture_;
    QTimer hide_;
};

} // namespace app
