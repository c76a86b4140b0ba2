/*
 * Mirrors two persisted settings, the input gain and the collapse flag, into the card's state. The
 * setters write only to the settings store; its changed signal brings the key to readDefault,
 * which reads the value again, updates the member and announces it. Edits made here and edits made
 * elsewhere thus take the same path.
 */
#include "dictaphone/DictaphoneCardState.h"

#include "common/Settings.h"
#include "common/UserDefaults.h"

namespace pvx {

DictaphoneCardState::DictaphoneCardState(ReaderModel &model, UserDefaults &defaults, QObject *parent)
    : QObject(parent), m_model(model), m_defaults(defaults)
{
    // Both values are read before the connection is made, so they are in place without a change
    // signal.
    m_inputGain = Settings::value(m_defaults, Settings::dictaphoneInputGain);
    m_isCollapsed = Settings::value(m_defaults, Settings::dictaphoneCollapsed);
    connect(&m_defaults, &UserDefaults::changed, this, &DictaphoneCardState::readDefault);
}

DictaphoneCardState::~DictaphoneCardState() = default;

void DictaphoneCardState::setInputGain(double value)
{
    // The store notifies, and readDefault takes the value over from there.
    Settings::setValue(m_defaults, Settings::dictaphoneInputGain, value);
}

void DictaphoneCardState::setIsCollapsed(bool value)
{
    Settings::setValue(m_defaults, Settings::dictaphoneCollapsed, value);
}

void DictaphoneCardState::readDefault(const QString &key)
{
    if (key == Settings::dictaphoneInputGain.key) {
        if (property::assign(m_inputGain, Settings::value(m_defaults, Settings::dictaphoneInputGain)))
            Q_EMIT inputGainChanged();
    } else if (key == Settings::dictaphoneCollapsed.key) {
        if (property::assign(m_isCollapsed, Settings::value(m_defaults, Settings::dictaphoneCollapsed)))
            Q_EMIT isCollapsedChanged();
    }
}

}  // namespace pvx

#include "moc_DictaphoneCardState.cpp"
