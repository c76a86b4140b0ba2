# What the test programs share, and precompiled headers for a build from an empty compiler cache (CI sets PVX_PRECOMPILED_HEADERS): the
# standard library, Qt and QCoro headers nearly every file includes are parsed once per kind of
# target instead of once in each of several hundred files. The option itself is declared in
# BuildSpeed.cmake, which also leaves the compiler cache out when it is on.
if(PVX_BUILD_TESTS)
    # What every test program is compiled with (pvx_add_test_program): the same Qt modules, and not
    # Qt Test's folder for finding test data (no test uses it), which differs between folders.
    add_library(pvx_test_flags INTERFACE)
    target_link_libraries(pvx_test_flags INTERFACE Qt6::Test Qt6::Widgets Qt6::Network Qt6::DBus Qt6::Concurrent
                          Qt6::HttpServer)
    target_compile_options(pvx_test_flags INTERFACE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)

    # The moc of the test programs (tests/support/moc-test-file.sh.in): Qt's, reading test files
    # without the system's headers.
    get_target_property(PVX_MOC Qt6::moc LOCATION)
    set(PVX_TEST_MOC "${CMAKE_BINARY_DIR}/pvx-test-moc.sh")
    configure_file("${PVX_SOURCE_ROOT}/tests/support/moc-test-file.sh.in" "${PVX_TEST_MOC}" @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE)
endif()

if(PVX_PRECOMPILED_HEADERS)
    set(pvx_pch_core_headers
        <algorithm> <array> <chrono> <functional> <memory> <optional> <utility> <vector>
        <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray> <QJsonDocument>
        <QJsonObject> <QJsonValue> <QList> <QObject> <QPointer> <QSet> <QString> <QStringList>
        <QTimer> <QUrl> <QUuid> <QCoro/QCoroTask>)

    # The donors: every target of ours reuses one of their precompiled headers. Logic targets and
    # tests take the one without widgets, so a logic file can still not use a widget unnoticed.
    # GCC uses a precompiled header only where the file's flags and macros fit it and otherwise
    # reads the headers themselves, so the build stays correct either way.
    add_library(pvx_pch_core STATIC "${CMAKE_CURRENT_LIST_DIR}/pch/empty.cpp")
    target_link_libraries(pvx_pch_core PRIVATE Qt6::Core QCoro6::Core)
    target_precompile_headers(pvx_pch_core PRIVATE ${pvx_pch_core_headers})

    add_library(pvx_pch_widgets STATIC "${CMAKE_CURRENT_LIST_DIR}/pch/empty.cpp")
    target_link_libraries(pvx_pch_widgets PRIVATE Qt6::Widgets QCoro6::Core)
    target_precompile_headers(pvx_pch_widgets PRIVATE ${pvx_pch_core_headers}
        <QColor> <QFont> <QFrame> <QHBoxLayout> <QLabel> <QPainter> <QPushButton> <QScrollArea>
        <QToolButton> <QVBoxLayout> <QWidget>)

    # The test programs' donor: Qt Test and the rest of tests/support/TestPrecompiled.h, with the flags
    # every test program has (pvx_test_flags).
    if(PVX_BUILD_TESTS)
        add_library(pvx_pch_tests STATIC "${CMAKE_CURRENT_LIST_DIR}/pch/empty.cpp")
        target_link_libraries(pvx_pch_tests PRIVATE pvx_test_flags QCoro6::Core)
        target_precompile_headers(pvx_pch_tests PRIVATE "${PVX_SOURCE_ROOT}/tests/support/TestPrecompiled.h")
        set(pvx_pch_test_donor pvx_pch_tests)
    endif()

    foreach(donor pvx_pch_core pvx_pch_widgets ${pvx_pch_test_donor})
        pvx_apply_flags(${donor})
        # A file whose macros do not fit the header is only slower, not wrong.
        target_compile_options(${donor} PRIVATE -Wno-error=invalid-pch)
    endforeach()
endif()
