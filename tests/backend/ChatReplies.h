/*
 * Builds compact JSON bodies for tests to hand to the fake backend, one shape for each of the two
 * chat services.
 */
#pragma once

// Reply bodies of the chat routes, built as JSON so the test data stays readable.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace pvx::test {

// Keeps the order of the items and takes any type, so a test can put foreign types before a text.
inline QByteArray claudeItems(std::initializer_list<std::pair<const char *, const char *>> items)
{
    QJsonArray content;
    for (const auto &[type, text] : items)
        content.append(QJsonObject{{"type", QString::fromUtf8(type)}, {"text", QString::fromUtf8(text)}});
    return QJsonDocument(QJsonObject{{"content", content}, {"stop_reason", "end_turn"}}).toJson(QJsonDocument::Compact);
}

inline QByteArray claudeReply(const char *text)
{
    return claudeItems({{"text", text}});
}

// Makes one assistant message per entry; an empty list gives an empty choices array.
inline QByteArray openAIReply(const QStringList &contents)
{
    QJsonArray choices;
    for (const QString &content : contents)
        choices.append(QJsonObject{{"message", QJsonObject{{"role", "assistant"}, {"content", content}}}});
    return QJsonDocument(QJsonObject{{"choices", choices}}).toJson(QJsonDocument::Compact);
}

}  // namespace pvx::test
