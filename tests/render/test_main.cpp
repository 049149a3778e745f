#include <QCoreApplication>

#include <gtest/gtest.h>

// Running the renderer as a process wants a Qt application object.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
