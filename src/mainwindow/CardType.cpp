/*
 * Keeps the fixed facts about the cards: one table ties a card to its raw name, symbol and title
 * key, and one switch gives its two colours. The public functions are lookups into these, and the
 * conversions from and to raw values read the same table, so a name written by one is understood
 * by the other. A new card needs a row in the table and a case in the switch.
 */
#include "mainwindow/CardType.h"

#include "common/SystemColors.h"
#include "localization/UIStr.h"

#include <array>

namespace pvx {

namespace {

// One card's entry. The views point at string literals, which live as long as the program, so the
// table owns no text.
struct Row
{
    CardType value;
    QStringView raw;
    QStringView symbol;
    UIStr::LabelKey title;
};

// Declaration order.
const std::array<Row, 9> table{{
    {CardType::pipeline, u"pipeline", u"gearshape.2.fill", UIStr::LabelKey::cardPipeline},
    {CardType::mediaImport, u"mediaImport", u"arrow.down.circle.fill", UIStr::LabelKey::cardMediaImport},
    {CardType::mediokonverzio, u"mediokonverzio", u"waveform.and.mic", UIStr::LabelKey::cardMediokonverzio},
    {CardType::player, u"player", u"play.circle.fill", UIStr::LabelKey::cardPlayer},
    {CardType::dictaphone, u"dictaphone", u"recordingtape", UIStr::LabelKey::cardDictaphone},
    {CardType::proposal, u"proposal", u"scale.3d", UIStr::LabelKey::cardProposal},
    {CardType::corpusIuris, u"corpusIuris", u"books.vertical.fill", UIStr::LabelKey::cardCorpusIuris},
    {CardType::scanner, u"scanner", u"text.viewfinder", UIStr::LabelKey::cardScanner},
    {CardType::deadlines, u"deadlines", u"clock.fill", UIStr::LabelKey::cardDeadlines},
}};

struct CardColours
{
    QColor icon;
    QColor frame;
};

// The one table of card colours: the icon in the arrange sheet, and the accent of the card's frame.
CardColours colours(CardType type)
{
    // The switch has no default, which lets the compiler warn about a card without colours. A
    // value outside the enum would reach Q_UNREACHABLE, which is undefined behaviour.
    switch (type) {
    case CardType::pipeline:
        return {SystemColors::red(), SystemColors::red()};
    case CardType::mediaImport:
    case CardType::proposal:
        return {SystemColors::purple(), SystemColors::purple()};
    case CardType::mediokonverzio:
        return {SystemColors::orange(), SystemColors::orange()};
    case CardType::player:
        return {SystemColors::rgb(0.6, 0.4, 0.2), SystemColors::brown()};
    // Player and dictaphone share one icon colour; their frames tell them apart.
    case CardType::dictaphone:
        return {SystemColors::rgb(0.6, 0.4, 0.2), SystemColors::dictaphone()};
    case CardType::corpusIuris:
        return {SystemColors::indigo(), SystemColors::indigo()};
    case CardType::scanner:
        return {SystemColors::indigo(), SystemColors::teal()};
    case CardType::deadlines:
        return {SystemColors::rgb(1.0, 0.58, 0.0), SystemColors::rgb(1.0, 0.58, 0.0)};
    }
    Q_UNREACHABLE();
}

}  // namespace

QString toRaw(CardType type)
{
    return rawenum::rowOf(table, type).raw.toString();
}

template<>
std::optional<CardType> fromRaw<CardType>(QStringView raw)
{
    return rawenum::fromRaw(table, raw);
}

template<>
const QList<CardType> &allCases<CardType>()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const QList<CardType> cases = rawenum::allCases(table);
    return cases;
}

QString title(CardType type, AppLanguage language)
{
    // English, German and Polish have titles of their own; every other language reads the Hungarian one.
    const bool ownTitle = language == AppLanguage::en || language == AppLanguage::de || language == AppLanguage::pl;
    // The explicit AppLanguage gives both branches of the conditional the same type.
    return UIStr::label(rawenum::rowOf(table, type).title, ownTitle ? language : AppLanguage(AppLanguage::hu));
}

QColor accentColor(CardType type)
{
    return colours(type).icon;
}

QColor frameAccentColor(CardType type)
{
    return colours(type).frame;
}

QString symbol(CardType type)
{
    return rawenum::rowOf(table, type).symbol.toString();
}

}  // namespace pvx
