#pragma once

#include "common/Clipboard.h"

#include <QString>

namespace pvx::test {

// A clipboard that lives only in memory. Installs itself for its lifetime, so nothing a test copies
// reaches the system clipboard.
class MemoryClipboard final : public Clipboard
{
public:
    MemoryClipboard() { Clipboard::setInstance(this); }
    ~MemoryClipboard() override { Clipboard::setInstance(nullptr); }
    MemoryClipboard(const MemoryClipboard &) = delete;
    MemoryClipboard &operator=(const MemoryClipboard &) = delete;

    QString text() const override { return m_text; }
    void setText(const QString &text) override { m_text = text; }

private:
    QString m_text;
};

}  // namespace pvx::test
