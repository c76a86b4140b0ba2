#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reading written DOCX packages back for the writer tests: the entries through libzip and the
// paragraphs of word/document.xml through QXmlStreamReader.
namespace pvx::docx {

struct Entry
{
    QString name;
    QByteArray data;
};

// Every entry of the archive in its stored order; an empty list, with libzip's reason in *error,
// when libzip cannot open the archive (consistency checks on).
QList<Entry> entries(const QByteArray &archive, QString *error = nullptr);

QByteArray entry(const QList<Entry> &entries, const QString &name);

struct Run
{
    QString text;
    bool bold = false;
    QString color;
    QString size;
    QString complexSize;
};

struct Paragraph
{
    QList<Run> runs;
    QString text() const;
};

struct Document
{
    QList<Paragraph> paragraphs;
    QString pageWidth;
    QString pageHeight;
    QString parseError;  // empty when the part is well-formed XML
};

Document parseDocument(const QByteArray &documentXml);

// The text of the first element with this qualified name ("dc:title"), or a null string.
QString elementText(const QByteArray &xml, const QString &qualifiedName);

// Runs `unzip -t` on the bytes; the tool's output when it fails, empty when the test passes.
QString unzipTestFailure(const QByteArray &archive);

}  // namespace pvx::docx
