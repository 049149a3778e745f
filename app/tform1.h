#pragma once

#include "form_host.h"

#include <QWidget>

class QCheckBox;
class TImage;

// The main window: the picture area with the two run options over its top
// right corner. It only routes events to the drawing run.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // Sets Form1 before anything else, and clears it again if construction fails.
    explicit TForm1(RandomSource& random);
    ~TForm1() override;

    // Finishes creation by running FormCreate, which draws the first picture.
    void AfterConstruction();

    TImage* Image1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;

    void FormCreate();
    void Image1Click();
    void FormKeyDown(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    FormHost host_;
};

// The one main window, reachable from the handlers and the drawing run.
extern TForm1* Form1;
