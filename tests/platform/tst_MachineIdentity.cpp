/*
 * Checks how MachineIdentity turns a machine id into a UUID, either from a file, through
 * hardwareUUID, or from the bytes themselves, through uuidFor. The file tests write their content
 * to a temporary folder and pass its path, so the id of the machine running them plays no part. A
 * usable id must give one fixed UUID, and anything else std::nullopt.
 */
#include "platform/MachineIdentity.h"
#include "support/TestMain.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_MachineIdentity {

using pvx::MachineIdentity;

class TestMachineIdentity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validIdGivesAStableAppSpecificUuid_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The three rows spell the same id, and the test expects one UUID for them all, so letter
        // case and surrounding white space must not affect the result.
        QTest::newRow("as systemd writes it") << QByteArray("4c4c4544003957108052b4c04f384833\n");
        QTest::newRow("upper case, no newline") << QByteArray("4C4C4544003957108052B4C04F384833");
        QTest::newRow("surrounding blanks") << QByteArray("  4c4c4544003957108052b4c04f384833 \n");
    }

    void validIdGivesAStableAppSpecificUuid()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("machine-id"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing writes out what QFile still buffers; hardwareUUID opens the path by itself and
        // could otherwise find the file empty.
        file.close();

        const std::optional<QString> uuid = MachineIdentity::hardwareUUID(path);
        QVERIFY(uuid.has_value());
        // Pinned: a change here would give every installation a new backend identity.
        QCOMPARE(*uuid, QStringLiteral("A409DA32-503D-4D3E-99DF-92AF5F98D73F"));
    }

    void shapeAndPrivacy()
    {
        const QByteArray id("0123456789abcdef0123456789abcdef");
        const std::optional<QString> uuid = MachineIdentity::uuidFor(id);
        QVERIFY(uuid.has_value());
        // Upper-case hex in groups of 8-4-4-4-12. The third group starts with the version, 4, and
        // the fourth with 8, 9, A or B, the digits whose top two bits are 10.
        static const QRegularExpression shape(
            QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"));
        QVERIFY2(shape.match(*uuid).hasMatch(), qPrintable(*uuid));
        // Brought to the form of the raw id, lower case without dashes; otherwise "0123456789ab"
        // would go unnoticed when written as "01234567-89AB".
        const QString digits = QString(*uuid).remove(QLatin1Char('-')).toLower();
        QVERIFY(!digits.contains(QLatin1String(id.left(12))));  // no stretch of the raw id shows through

        // Another machine, another identifier.
        QVERIFY(MachineIdentity::uuidFor("0123456789abcdef0123456789abcdee") != uuid);
    }

    void unusableFileGivesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("first boot") << QByteArray("uninitialized\n");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("too short") << QByteArray("0123456789abcdef");
        // 34 digits, of which the first 32 would pass as an id: a long one must be refused, not
        // cut.
        QTest::newRow("too long") << QByteArray("0123456789abcdef0123456789abcdef00");
        QTest::newRow("not hex") << QByteArray("0123456789abcdef0123456789abcdeg");
        // Right in length and digits, but refused for its value.
        QTest::newRow("all zero") << QByteArray("00000000000000000000000000000000");
        // 16 digits on each line, 32 together: white space may be dropped around an id, but not
        // from inside it.
        QTest::newRow("two lines") << QByteArray("0123456789abcdef\n0123456789abcdef");
    }

    void unusableFileGivesNothing()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("machine-id"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QCOMPARE(MachineIdentity::hardwareUUID(path), std::nullopt);
    }

    void missingFileGivesNothing()
    {
        QTemporaryDir dir;
        // The folder exists and only the file is missing, which has to end in no value just like
        // unusable content.
        QCOMPARE(MachineIdentity::hardwareUUID(dir.filePath(QStringLiteral("absent"))), std::nullopt);
    }
};

PVX_GUILESS_TEST_MAIN(TestMachineIdentity)

} // namespace tst_MachineIdentity

#include "tst_MachineIdentity.moc"
