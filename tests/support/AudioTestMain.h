#pragma once

#include "platform/AudioModule.h"
#include "support/TestMain.h"

// PVX_GUILESS_TEST_MAIN for a test that plays or records through Qt Multimedia: once the tests and
// their application object are gone, the run ends as the application does after using audio
// (AudioModule::endProcess), so that the audio server's client cannot crash it on its way out
// after every test passed. Leaks are still checked in sanitizer builds.
#define PVX_AUDIO_TEST_MAIN(TestObject)                                                                                \
    namespace {                                                                                                        \
    int pvxRunTest_##TestObject(int argc, char *argv[])                                                                \
    {                                                                                                                  \
        const int status = [&] {                                                                                       \
            QCoreApplication app(argc, argv);                                                                          \
            app.setAttribute(Qt::AA_Use96Dpi, true);                                                                   \
            TestObject tc;                                                                                             \
            QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
            return QTest::qExec(&tc, argc, argv);                                                                      \
        }();                                                                                                           \
        pvx::AudioModule::endProcess(status);                                                                          \
    }                                                                                                                  \
    [[maybe_unused]] const bool pvxTestRegistered_##TestObject =                                                       \
        ::pvx::test::registerTestProgram(__FILE__, &pvxRunTest_##TestObject);                                         \
    }
