/*
 * Shows the cross-reference view over a test database and works it as a user would, by picking an
 * article or clicking a section or hit. The constructor builds the settings, language and database
 * the view needs, then shows it and waits for its first reads. Each action finds its widget by
 * object name, returns false if it cannot be carried out, and otherwise ends in settle(), so the
 * caller can check the result straight away.
 */
#include "CrossRefViewFixture.h"

#include "common/Animations.h"
#include "crossref/UCCCrossRefViewState.h"
#include "crossref/UCCParagraphListModel.h"
#include "crossref/ui/CrossRefSourceList.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonObject>
#include <QTest>

namespace pvx::test {

// Whole sentences are added until the length is reached, then the surplus is cut, so the text has
// exactly longContentLength characters and may end inside a word.
QString longContent()
{
    QString text;
    while (text.size() < longContentLength)
        text += QStringLiteral("The drawer may be liable on an instrument that is dishonored. ");
    text.truncate(longContentLength);
    return text;
}

LegalSources windowSources()
{
    LegalSources sources = standardSources();
    // Written out by hand because legalCode() would name it "UCC-3 (test)" and not give it a real,
    // long name.
    sources.codes.append(QJsonObject{{"jurisdiction", "US"},
                                     {"code", "UCC-3"},
                                     {"name", "Uniform Commercial Code: Negotiable Instruments"},
                                     {"year", QJsonValue::Null}});
    // One row per edge case: a number with a section sign, neither number nor title, a title that
    // is empty but not null, and a very long text.
    sources.paragraphs.insert("US-UCC-3",
                              {paragraph("UCC-3", QStringLiteral(u"§ 3-302"), "Holder in due course.",
                                         "A holder in due course takes the instrument free of claims."),
                               paragraph("UCC-3", std::nullopt, std::nullopt, "A section without number or title."),
                               paragraph("UCC-3", "3-117", "", "A section with an empty title and no Geneva row."),
                               paragraph("UCC-3", "3-199", "Long text.", longContent())});
    return sources;
}

ShownCrossRefView::ShownCrossRefView(const QString &database, const QString &languageCode, QSize size)
{
    Animations::setEnabled(false);
    m_defaults = std::make_unique<UserDefaults>(m_dir.path() + QStringLiteral("/defaults.conf"));
    // The language is stored before InterfaceLanguage is made from the same settings, so the view
    // starts in it.
    m_defaults->setValue(QStringLiteral("kw_uiLanguage"), languageCode);
    m_language = std::make_unique<InterfaceLanguage>(*m_defaults);
    m_database = std::make_unique<LegalDatabaseService>(LegalDatabaseService::openReadOnly(database));
    m_view = std::make_unique<UCCCrossRefView>(*m_defaults, *m_language, *m_database);
    m_view->resize(size);
    m_view->show();
    settle();
    QApplication::processEvents();
}

// Reads still running would deliver to the view's state, so they finish first. The view then goes
// before the settings, language and database it was built on.
ShownCrossRefView::~ShownCrossRefView()
{
    settle();
    m_view.reset();
}

UCCCrossRefViewState &ShownCrossRefView::state()
{
    return m_view->state();
}

void ShownCrossRefView::setLanguage(const QString &code)
{
    m_defaults->setValue(QStringLiteral("kw_uiLanguage"), code);
    QApplication::processEvents();
}

bool ShownCrossRefView::settle()
{
    // The qualified name is needed: a plain settle would find this member function and not the
    // free one.
    const bool settled = test::settle(m_view->state());
    QApplication::processEvents();
    return settled;
}

bool ShownCrossRefView::pickArticle(const QString &code)
{
    auto *picker = find<QComboBox>(QStringLiteral("crossRefArticlePicker"));
    if (!picker)
        return false;
    for (int row = 0; row < picker->count(); ++row) {
        // The dash is part of the comparison so that "UCC-1" does not pick "UCC-10".
        if (picker->itemText(row).startsWith(code + QStringLiteral(" \u2014"))) {
            picker->setCurrentIndex(row);
            // setCurrentIndex() does not emit activated(), which QComboBox keeps for a user's
            // choice, so it is sent by hand.
            Q_EMIT picker->activated(row);
            return settle();
        }
    }
    return false;
}

bool ShownCrossRefView::clickSection(const QString &number)
{
    auto *list = find<CrossRefSourceList>(QStringLiteral("crossRefSectionList"));
    if (!list || !list->isVisible())
        return false;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (index.data(UCCParagraphListModel::NumberRole).toString() == number) {
            // Item views take mouse events on their viewport, and visualRect() is in its
            // coordinates.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
            return settle();
        }
    }
    return false;
}

// Rows count from 0; one past the last hit gives false without a click.
bool ShownCrossRefView::clickHit(int row)
{
    auto *list = find<CrossRefSourceList>(QStringLiteral("crossRefHitList"));
    if (!list || !list->isVisible() || row >= list->model()->rowCount())
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    return settle();
}

}  // namespace pvx::test
