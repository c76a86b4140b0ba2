#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

namespace pvx {

// On-device text recognition with Tesseract 5 (LSTM engine, dictionaries on): the lines of an
// image, best reading each, top to bottom.
//
// Every thread keeps one engine of its own, made on its first use and reused for every later
// image on that thread with the same languages, since loading the language models costs far more
// than a page. recognize() blocks for as long as the recognition takes: call it off the main thread,
// or use recognizeInBackground() from the main thread.
class TextRecognizer
{
public:
    // Languages as Tesseract names them, joined with "+": "hun+eng+deu+pol" unless the process
    // setting (setDefaultLanguages, or PARLAVOX_OCR_LANGUAGES at start) says otherwise.
    explicit TextRecognizer(QString languages = defaultLanguages());

    const QString &languages() const { return m_languages; }

    // The recognised lines joined with "\n"; empty when nothing was found. `dpi` is the image's
    // resolution when known (2 pixels per point is 144), 0 to let the engine estimate it.
    // Throws pvx::DomainError when the engine cannot start (unknown language, no model data).
    QString recognize(const QImage &image, int dpi = 0) const;
    QStringList recognizeLines(const QImage &image, int dpi = 0) const;

    // recognize() on a pool thread; resumes on the calling thread. Takes its own copies of the
    // image and the languages before it returns.
    QCoro::Task<QString> recognizeInBackground(const QImage &image, int dpi = 0) const;

    static QString builtInLanguages() { return QStringLiteral("hun+eng+deu+pol"); }
    static QString defaultLanguages();
    // Thread-safe. A value that is no "+"-joined list of language names is refused (returns false):
    // the names become file names of model data.
    static bool setDefaultLanguages(const QString &languages);
    static bool isValidLanguageList(const QString &languages);

    // Domain of the errors this class throws.
    static inline const QString errorDomain = QStringLiteral("TextRecognizer");

private:
    QString m_languages;
};

}  // namespace pvx
