/*
 * Checks opening a set of shared libraries, looking up functions in it, and the paths of platform
 * modules. A set reports trouble through isOpen() and failure() rather than by throwing. The tests
 * load the system's real zlib and maths libraries, so both must be installed under these file
 * names.
 */
#include "platform/SharedLibraries.h"
#include "support/TestMain.h"

#include <QTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_SharedLibraries {

using namespace pvx;

class tst_SharedLibraries : public QObject
{
    Q_OBJECT

private slots:
    void resolvesFromTheFirstLibraryThatHasIt()
    {
        // The order matters: zlibVersion comes from the first library, while cos has to be found
        // in the second after the first has been passed over.
        SharedLibraries libraries{QStringLiteral("libz.so.1"), QStringLiteral("libm.so.6")};
        QVERIFY2(libraries.isOpen(), qPrintable(libraries.failure()));
        using Version = const char *();
        // The lookup goes by name alone and cannot check the signature, so the declared function
        // type must match the library's own.
        Version *version = nullptr;
        QVERIFY(libraries.resolveInto(version, "zlibVersion"));
        // Only the major version is compared, so any 1.x release passes.
        QCOMPARE(QByteArray(version()).left(2), QByteArray("1."));
        using Cosine = double(double);
        Cosine *cosine = nullptr;
        QVERIFY(libraries.resolveInto(cosine, "cos"));
        QCOMPARE(cosine(0.0), 1.0);
        QVERIFY(libraries.failure().isEmpty());
    }

    void aMissingFunctionIsNamedOnce()
    {
        SharedLibraries libraries{QStringLiteral("libz.so.1")};
        void (*first)() = nullptr;
        void (*second)() = nullptr;
        // The first failed lookup sets the failure text and the second must not replace it. Both
        // pointers stay null.
        QVERIFY(!libraries.resolveInto(first, "pvx_no_such_function"));
        QVERIFY(!libraries.resolveInto(second, "pvx_another_missing_one"));
        QVERIFY(!first && !second);
        QVERIFY(libraries.failure().contains(QLatin1String("pvx_no_such_function")));
        QVERIFY(!libraries.failure().contains(QLatin1String("pvx_another_missing_one")));
    }

    void aLibraryThatDoesNotOpenStopsTheRest()
    {
        // The library that does exist comes last, so the set is closed by the first name alone.
        SharedLibraries libraries{QStringLiteral("libpvx-missing.so.9"), QStringLiteral("libz.so.1")};
        QVERIFY(!libraries.isOpen());
        QVERIFY(libraries.failure().contains(QLatin1String("libpvx-missing.so.9")));
        // Nothing resolves from a half-opened set, not even what the later library has.
        QVERIFY(!libraries.resolve("zlibVersion"));
    }

    void moduleFolderFollowsTheEnvironment()
    {
        qputenv("PARLAVOX_MODULES_DIR", "/opt/pvx-modules");
        QCOMPARE(platformModulePath(QStringLiteral("pdf")), QStringLiteral("/opt/pvx-modules/libpvx_module_pdf.so"));
        qunsetenv("PARLAVOX_MODULES_DIR");
        // The built-in folder is not spelled out here; it only has to exist as a value and differ
        // from the one just unset.
        QVERIFY(!platformModuleDirectory().isEmpty());
        QVERIFY(platformModuleDirectory() != QLatin1String("/opt/pvx-modules"));
    }
};

PVX_GUILESS_TEST_MAIN(tst_SharedLibraries)

} // namespace tst_SharedLibraries

#include "tst_SharedLibraries.moc"
