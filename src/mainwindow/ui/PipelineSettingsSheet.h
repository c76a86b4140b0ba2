#pragma once

#include "localization/AppLanguage.h"
#include "localization/UIStr.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <utility>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace pvx {

class ContentViewState;
class ModelRowLayout;
class PipelineSchemaStore;
class ReaderModel;
class ToggleSwitch;

// The pipeline settings sheet: a window-modal dialog of fixed size over one scrolling list of five
// sections — presets (save the current switches under a name, apply or delete a saved preset),
// pipeline steps, automatic triggers, the two legal hand-offs, and the legal-database update
// screen. Every switch writes straight into the reader model; nothing is buffered. The sheet lives
// while the view state's sheet flag is true; Done and the window's own closing set it false.
class PipelineSettingsSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize sheetSize{440, 680};

    explicit PipelineSettingsSheet(ContentViewState &state, QWidget *parent = nullptr);

    // The switch of a row: "transcribe", "translate", "tts", "dictaphone", "mediaImport", "scanner",
    // "sendTranscribed", "sendWorking" (objectName "switch_" + that name).
    ToggleSwitch *toggle(const QString &name) const;

    // Sets the sheet flag false.
    void dismiss();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    QWidget *buildPresets(QWidget *parent);
    QWidget *buildSteps(QWidget *parent);
    QWidget *buildTriggers(QWidget *parent);
    QWidget *buildLegal(QWidget *parent);
    QWidget *section(QWidget *parent, QVBoxLayout *&body);
    QLabel *sectionHeader(UIStr::LabelKey key, QWidget *parent);
    ToggleSwitch *switchRow(QVBoxLayout *body, const QString &name, const QString &symbol, const QColor &colour,
                            const std::function<QString()> &title);
    void bindSwitch(ToggleSwitch *toggle, bool (ReaderModel::*read)() const, void (ReaderModel::*write)(bool),
                    void (ReaderModel::*changed)());
    void saveSchema();
    QWidget *makeSchemaRow(const QModelIndex &index);
    void showEmptySchemaList();
    void refreshTexts();
    void refreshSaveButton();
    void refreshLegalNote();

    ContentViewState &m_state;
    ReaderModel &m_model;
    PipelineSchemaStore &m_store;

    QPushButton *m_doneButton = nullptr;
    QLineEdit *m_nameField = nullptr;
    QPushButton *m_saveButton = nullptr;
    QWidget *m_schemaList = nullptr;
    QVBoxLayout *m_schemaListLayout = nullptr;
    ModelRowLayout *m_schemaRows = nullptr;
    QLabel *m_noSchemas = nullptr;
    QLabel *m_legalNote = nullptr;
    // Texts that follow the interface language.
    QList<std::pair<QLabel *, std::function<QString()>>> m_texts;
};

}  // namespace pvx
