/*
 * Builds the kinds of unpacking failure through named factories, which fill the fields a kind does
 * not use with 0 or an empty message, and turns them into text.
 */
#include "legaldb/GzipError.h"
#include "localization/UIStr.h"

namespace pvx {

GzipError::GzipError(Case errorCase, int zlibCode, QString message)
    : m_case(errorCase), m_zlibCode(zlibCode), m_message(std::move(message))
{}

GzipError GzipError::dataCorrupted(int zlibCode)
{
    return GzipError(Case::dataCorrupted, zlibCode, {});
}

GzipError GzipError::ioError(QString message)
{
    return GzipError(Case::ioError, 0, std::move(message));
}

GzipError GzipError::initFailed()
{
    return GzipError(Case::initFailed, 0, {});
}

QString GzipError::description() const
{
    switch (m_case) {
    case Case::dataCorrupted:
        return UIStr::label(UIStr::LabelKey::gzipCorrupt, AppLanguage::hu).arg(m_zlibCode);
    case Case::ioError:
        return QStringLiteral("I/O hiba: ") + m_message;
    case Case::initFailed:
        return UIStr::label(UIStr::LabelKey::gzipInitFailed, AppLanguage::hu);
    }
    // The cases above all return. Leaving out a default lets the compiler warn when a new Case
    // lacks a branch; arriving here would be undefined behaviour.
    Q_UNREACHABLE();
}

}  // namespace pvx
