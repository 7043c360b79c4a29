#pragma once

#include "platform/application/TApplication.h"
#include "platform/system/TMessageBox.h"

#include <QtGlobal>
#include <gtest/gtest.h>

// Runs the tests of a Qt layer. Widgets need the application object before the first test
// creates one. The tests run headless unless the caller chose a platform: a plain ctest, and
// its listing of the tests, then needs no display. A box that no test asked for would wait for
// a person forever; it fails the running test instead.
inline int RunGuiTests(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication application(argc, argv);
    SetMessageBoxFunction([](const TMessageBoxRequest& request) {
        ADD_FAILURE() << "unexpected message box: " << request.title.toStdString() << ": "
                      << request.text.toStdString();
    });
    return RUN_ALL_TESTS();
}
