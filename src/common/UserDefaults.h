#pragma once

#include <QObject>
#include <QSettings>
#include <QVariant>

#include <memory>
#include <optional>

namespace pvx {

// The user defaults store: one QSettings file ($XDG_CONFIG_HOME/Parlavox/Parlavox.conf) with the
// application's keys ("kw_uiLanguage", "pvx.biometricEnabled", ...). Every write and removal emits
// changed(key), so views that read a default directly can refresh. Main thread only.
class UserDefaults : public QObject
{
    Q_OBJECT

public:
    static UserDefaults &shared();

    // A store on its own file, for tests and tools.
    explicit UserDefaults(const QString &filePath, QObject *parent = nullptr);

    bool contains(const QString &key) const;
    QVariant value(const QString &key) const;

    QString string(const QString &key, const QString &fallback = {}) const;
    bool boolean(const QString &key, bool fallback = false) const;
    double number(const QString &key, double fallback = 0) const;
    std::optional<qint64> integer(const QString &key) const;
    // Raw bytes of a value stored with setData (JSON documents of the stores).
    QByteArray data(const QString &key) const;

    void setValue(const QString &key, const QVariant &value);
    void setData(const QString &key, const QByteArray &bytes);
    void remove(const QString &key);

    void sync();

Q_SIGNALS:
    void changed(const QString &key);

private:
    UserDefaults();

    std::unique_ptr<QSettings> m_settings;
};

}  // namespace pvx
