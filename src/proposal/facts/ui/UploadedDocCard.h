#pragma once

#include "localization/AppLanguage.h"

#include <QFrame>
#include <QUuid>

class QPushButton;

namespace pvx {

class TenyallasActions;
struct UploadedDoc;

// The card of one added document of the facts section: its name, the extract button (or the
// progress indicator while its facts are being extracted), the remove button and, once it has
// facts, their compact view. The buttons name the document by its id. One card shows one state
// of its document; the section makes a new card when the document changes.
class UploadedDocCard : public QFrame
{
    Q_OBJECT

public:
    UploadedDocCard(const UploadedDoc &doc, TenyallasActions &actions, AppLanguage language, QWidget *parent = nullptr);

    QUuid documentId() const { return m_id; }
    // None while the document is being extracted.
    QPushButton *extractButton() const { return m_extract; }
    QPushButton *removeButton() const { return m_remove; }

private:
    QUuid m_id;
    QPushButton *m_extract = nullptr;
    QPushButton *m_remove = nullptr;
};

}  // namespace pvx
