#include <QCoreApplication>

#include <gtest/gtest.h>

// Every test program but the window's, which needs a widget application of
// its own: a Qt application object, for the tests that run the renderer as a
// process or read files through Qt's plugins.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
