#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // The controller needs an event loop for its timers, and nothing more.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
