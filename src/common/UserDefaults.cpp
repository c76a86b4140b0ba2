#include "common/UserDefaults.h"

#include <QStandardPaths>

namespace pvx {

namespace {

QString defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Parlavox/Parlavox.conf");
}

}  // namespace

UserDefaults &UserDefaults::shared()
{
    static UserDefaults *instance = new UserDefaults();
    return *instance;
}

UserDefaults::UserDefaults() : UserDefaults(defaultFile()) {}

UserDefaults::UserDefaults(const QString &filePath, QObject *parent)
    : QObject(parent), m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{}

bool UserDefaults::contains(const QString &key) const
{
    return m_settings->contains(key);
}

QVariant UserDefaults::value(const QString &key) const
{
    return m_settings->value(key);
}

QString UserDefaults::string(const QString &key, const QString &fallback) const
{
    const QVariant v = m_settings->value(key);
    return v.isValid() ? v.toString() : fallback;
}

bool UserDefaults::boolean(const QString &key, bool fallback) const
{
    const QVariant v = m_settings->value(key);
    if (!v.isValid())
        return fallback;
    // INI files hand values back as text; "true"/"1" and "false"/"0" are both accepted.
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("yes"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("no"))
        return false;
    bool ok = false;
    const double n = text.toDouble(&ok);
    return ok ? n != 0 : fallback;
}

double UserDefaults::number(const QString &key, double fallback) const
{
    bool ok = false;
    const double n = m_settings->value(key).toDouble(&ok);
    return ok ? n : fallback;
}

std::optional<qint64> UserDefaults::integer(const QString &key) const
{
    bool ok = false;
    const qint64 n = m_settings->value(key).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QByteArray UserDefaults::data(const QString &key) const
{
    const QVariant v = m_settings->value(key);
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return v.toString().toUtf8();
}

void UserDefaults::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    m_settings->sync();
    Q_EMIT changed(key);
}

void UserDefaults::setData(const QString &key, const QByteArray &bytes)
{
    setValue(key, bytes);
}

void UserDefaults::remove(const QString &key)
{
    if (!m_settings->contains(key))
        return;
    m_settings->remove(key);
    m_settings->sync();
    Q_EMIT changed(key);
}

void UserDefaults::sync()
{
    m_settings->sync();
}

}  // namespace pvx
