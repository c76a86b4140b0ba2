#pragma once

// The test programs hold every test class of a folder, each run on its own: `program <test>` runs
// the class registered under <test>, the file name of its source without extension, exactly as
// its own program with Qt's QTEST_*_MAIN did (ctest gives each run a fresh home). One program per
// folder instead of one per class saves a compile of the moc output and a link for every class.
// Each test file puts its names into a namespace named after the file, so that the files of a
// program can be compiled several to a unit (PVX_UNITY_BUILD) and never share a name by chance.

#include <QCoreApplication>
#include <QtTest>
#ifdef QT_GUI_LIB
#include <QGuiApplication>
#endif
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif

namespace pvx::test {

using TestRunner = int (*)(int argc, char *argv[]);

// Records the runner of the test class in the file `sourceFile` (its name without folder and
// extension is the name it runs under). Returns a value only so that it can initialise a static.
bool registerTestProgram(const char *sourceFile, TestRunner runner);

} // namespace pvx::test

// The body of each runner is that of Qt's QTEST_MAIN_WRAPPER for the application kind named.
#define PVX_TEST_RUNNER(TestObject, ...)                                                                               \
    namespace {                                                                                                        \
    int pvxRunTest_##TestObject(int argc, char *argv[])                                                                \
    {                                                                                                                  \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        __VA_ARGS__                                                                                                    \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    [[maybe_unused]] const bool pvxTestRegistered_##TestObject =                                                       \
        ::pvx::test::registerTestProgram(__FILE__, &pvxRunTest_##TestObject);                                          \
    }

#define PVX_TEST_APP(AppClass)                                                                                         \
    AppClass app(argc, argv);                                                                                          \
    app.setAttribute(Qt::AA_Use96Dpi, true);

// QTEST_MAIN of a program that links Qt Widgets: a QApplication.
#define PVX_WIDGETS_TEST_MAIN(TestObject) PVX_TEST_RUNNER(TestObject, PVX_TEST_APP(QApplication))
// QTEST_MAIN of a program that links Qt Gui but not Qt Widgets: a QGuiApplication.
#define PVX_GUI_TEST_MAIN(TestObject) PVX_TEST_RUNNER(TestObject, PVX_TEST_APP(QGuiApplication))
// QTEST_GUILESS_MAIN: a QCoreApplication.
#define PVX_GUILESS_TEST_MAIN(TestObject) PVX_TEST_RUNNER(TestObject, PVX_TEST_APP(QCoreApplication))
// QTEST_APPLESS_MAIN: no application object.
#define PVX_APPLESS_TEST_MAIN(TestObject) PVX_TEST_RUNNER(TestObject)
