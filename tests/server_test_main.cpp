#include <gtest/gtest.h>

#include <QCoreApplication>

// The server's tests run real clients on Qt's event loop, without a display.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
