#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // Widget tests never need a screen; the real window is tested under Xvfb.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Selvanto"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
