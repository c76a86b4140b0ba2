#pragma once

// Shared set-up of the reader run tests: a model on its own defaults file, the loopback backend as
// the API root answering "translate" and "tts" from per-request scripts, speech answers made by
// MediaSynth, and a record of every status line the model showed.

#include "backend/ConsentManager.h"
#include "common/UserDefaults.h"
#include "platform/MediaSynth.h"
#include "reader/ReaderModel.h"
#include "support/FakeBackend.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace pvx::test {

inline const QString translatePath = QStringLiteral("/api/translate");
inline const QString ttsPath = QStringLiteral("/api/tts");

// A chat reply whose one choice says `content`.
inline FakeBackend::Reply chatAnswer(const QString &content)
{
    const QJsonObject message{{"role", "assistant"}, {"content", content}};
    const QJsonObject body{{"choices", QJsonArray{QJsonObject{{"message", message}}}}};
    return FakeBackend::Reply::text(QJsonDocument(body).toJson(QJsonDocument::Compact), 200, "application/json");
}

// The user message of a translation request: the text the run asked to translate.
inline QString requestedText(const FakeBackend::Request &request)
{
    return request.json().value("messages").toArray().at(1).toObject().value("content").toString();
}

// The text of a speech request.
inline QString spokenText(const FakeBackend::Request &request)
{
    return request.json().value("input").toString();
}

// A paragraph of about 1700 characters led by "Paragraph <k>.", so that in general mode each
// paragraph of a text made by paragraphs() is one block.
inline QString paragraph(int k)
{
    QString text = QStringLiteral("Paragraph %1.").arg(k);
    while (text.size() < 1700)
        text += QStringLiteral(" A bíróság a keresetet elutasítja, a költségekről külön határoz.");
    return text;
}

inline QString paragraphs(int count)
{
    QStringList list;
    for (int k = 1; k <= count; ++k)
        list.append(paragraph(k));
    return list.join(QLatin1Char('\n'));
}

class ReaderRunFixture
{
public:
    FakeBackend backend;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<ReaderModel> model;
    QStringList statuses;
    // Answers each translation request: its position among the translation requests (from 1) and
    // its text. Scripted per test; the default echoes the paragraph number.
    std::function<FakeBackend::Reply(int, const QString &)> translator;
    // Answers each speech request (its position from 1 and its text).
    std::function<FakeBackend::Reply(int, const QString &)> speaker;
    // Runs when a request arrives, before it is answered (a stop, a rebuild in the middle).
    std::function<void(const FakeBackend::Request &)> onRequest;

    bool setUp(const QString &testName)
    {
        if (!backend.start())
            return false;
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        qputenv("PARLAVOX_BACKEND_ROOT", backend.root().toUtf8());
        ConsentManager::setKeychainServiceForTesting(
            QStringLiteral("ParlavoxIdentity.test.%1.%2").arg(testName).arg(QCoreApplication::applicationPid()));
        QObject::connect(&backend, &FakeBackend::requestReceived, &backend, [this](const FakeBackend::Request &r) {
            if (onRequest)
                onRequest(r);
            if (r.path == translatePath && translator)
                backend.enqueueReply(translatePath, translator(backend.requestCount(translatePath), requestedText(r)));
            if (r.path == ttsPath && speaker)
                backend.enqueueReply(ttsPath, speaker(backend.requestCount(ttsPath), spokenText(r)));
        });
        return m_dir.isValid();
    }

    // A fresh model in `language`, general mode unless told otherwise, and default scripts.
    void reset(const QString &language = QStringLiteral("en"))
    {
        backend.clear();
        statuses.clear();
        onRequest = {};
        translator = [](int, const QString &text) {
            static const QRegularExpression number(QStringLiteral("Paragraph (\\d+)\\.[^\\n]*$"));
            const QRegularExpressionMatch match = number.match(text);
            return chatAnswer(QStringLiteral("Translated paragraph %1.").arg(match.captured(1)));
        };
        speaker = [this](int k, const QString &) { return FakeBackend::Reply::text(mp3(k), 200, "audio/mpeg"); };
        model.reset();
        const QString path = m_dir.filePath(QStringLiteral("defaults.conf"));
        QFile::remove(path);
        defaults = std::make_unique<UserDefaults>(path);
        defaults->setValue(ReaderModel::uiLanguageKey, language);
        model = std::make_unique<ReaderModel>(*defaults);
        model->setLegalModeEnabled(false);
        QObject::connect(model.get(), &ReaderModel::statusLineChanged, model.get(),
                         [this] { statuses.append(model->statusLine()); });
    }

    // The bytes of an MP3 of k × 0.5 s of a tone (cached per length).
    QByteArray mp3(int k)
    {
        const QString path = m_dir.filePath(QStringLiteral("answer-%1.mp3").arg(k));
        if (!QFile::exists(path)) {
            MediaSynth::Tone tone;
            tone.seconds = 0.5 * k;
            tone.sampleRate = 24000;
            tone.frequency = 300 + 100 * k;
            MediaSynth::writeAudio(path, tone);
        }
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

}  // namespace pvx::test
