#include "mainwindow/CardType.h"

#include "common/SystemColors.h"

#include <array>

namespace pvx {

namespace {

struct Row
{
    CardType value;
    QStringView raw;
    QStringView symbol;
    const char16_t *hu;
    const char16_t *en;
    const char16_t *de;
    const char16_t *pl;
};

// Declaration order.
const std::array<Row, 9> table{{
    {CardType::pipeline, u"pipeline", u"gearshape.2.fill", u"Pipeline", u"Pipeline", u"Pipeline", u"Pipeline"},
    {CardType::mediaImport, u"mediaImport", u"arrow.down.circle.fill", u"Média import", u"Media Import",
     u"Medien-Import", u"Import mediów"},
    {CardType::mediokonverzio, u"mediokonverzio", u"waveform.and.mic", u"Médiakonverzió", u"Media Conversion",
     u"Medienkonvertierung", u"Konwersja mediów"},
    {CardType::player, u"player", u"play.circle.fill", u"Lejátszó", u"Media Player", u"Media Player", u"Odtwarzacz"},
    {CardType::dictaphone, u"dictaphone", u"recordingtape", u"Diktafon", u"Dictaphone", u"Diktafon", u"Dyktafon"},
    {CardType::proposal, u"proposal", u"scale.3d", u"Jogi asszisztens", u"Legal Assistant", u"Rechtsassistent",
     u"Asystent prawny"},
    {CardType::corpusIuris, u"corpusIuris", u"books.vertical.fill", u"Zirudi Razoz", u"Zirudi Razoz", u"Zirudi Razoz",
     u"Zirudi Razoz"},
    {CardType::scanner, u"scanner", u"text.viewfinder", u"Szkenner", u"Scanner", u"Scanner", u"Skaner"},
    {CardType::deadlines, u"deadlines", u"clock.fill", u"Határidők", u"Deadlines", u"Fristen", u"Terminy"},
}};

struct CardColours
{
    QColor icon;
    QColor frame;
};

// The one table of card colours: the icon in the arrange sheet, and the accent of the card's frame.
CardColours colours(CardType type)
{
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
    static const QList<CardType> cases = rawenum::allCases(table);
    return cases;
}

QString title(CardType type, AppLanguage language)
{
    const Row &row = rawenum::rowOf(table, type);
    switch (language) {
    case AppLanguage::en:
        return QString::fromUtf16(row.en);
    case AppLanguage::de:
        return QString::fromUtf16(row.de);
    case AppLanguage::pl:
        return QString::fromUtf16(row.pl);
    default:
        return QString::fromUtf16(row.hu);
    }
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
