// LDAP filter parser and evaluator, and the WHERE part of the SQL dialect.
#include "platform/adsi/adsfilter.h"
#include "platform/adsi/adsnamen.h"

#include <QDateTime>

namespace {

// Deepest nesting of filter and WHERE parts accepted: far beyond any real
// query, and low enough that the recursive parsers keep within the stack.
constexpr int MaxFilterTiefe = 256;
constexpr int MaxSqlTiefe = 128;

class Parser {
public:
    explicit Parser(const QString& t) : s(t) {}

    bool filter(AdsFilterKnoten& k)
    {
        if (tiefe >= MaxFilterTiefe)
            return false;
        ++tiefe;
        const bool ok = filterInnen(k);
        --tiefe;
        return ok;
    }

    bool ganz(AdsFilterKnoten& k)
    {
        leer();
        if (pos < s.size() && s.at(pos) != u'(') {
            // Without outer parentheses: one item.
            if (!item(k))
                return false;
        } else if (!filter(k)) {
            return false;
        }
        leer();
        return pos == s.size();
    }

private:
    const QString& s;
    int pos = 0;
    int tiefe = 0;

    bool filterInnen(AdsFilterKnoten& k)
    {
        leer();
        if (!zeichen(u'('))
            return false;
        leer();
        if (!komponente(k))
            return false;
        leer();
        return zeichen(u')');
    }

    void leer()
    {
        while (pos < s.size() && s.at(pos).isSpace())
            ++pos;
    }
    bool zeichen(QChar c)
    {
        if (pos < s.size() && s.at(pos) == c) {
            ++pos;
            return true;
        }
        return false;
    }

    bool komponente(AdsFilterKnoten& k)
    {
        if (pos >= s.size())
            return false;
        const QChar c = s.at(pos);
        if (c == u'&' || c == u'|') {
            ++pos;
            k.art = c == u'&' ? AdsFilterKnoten::Und : AdsFilterKnoten::Oder;
            leer();
            while (pos < s.size() && s.at(pos) == u'(') {
                AdsFilterKnoten kind;
                if (!filter(kind))
                    return false;
                k.kinder << kind;
                leer();
            }
            return !k.kinder.isEmpty();
        }
        if (c == u'!') {
            ++pos;
            k.art = AdsFilterKnoten::Nicht;
            leer();
            AdsFilterKnoten kind;
            if (!filter(kind))
                return false;
            k.kinder << kind;
            return true;
        }
        return item(k);
    }

    bool item(AdsFilterKnoten& k)
    {
        const int start = pos;
        while (pos < s.size() && (s.at(pos).isLetterOrNumber() || s.at(pos) == u'-' || s.at(pos) == u'.' ||
                                  s.at(pos) == u';' || s.at(pos) == u'_'))
            ++pos;
        k.attribut = s.mid(start, pos - start);
        const int semi = k.attribut.indexOf(u';');
        if (semi >= 0)
            k.attribut = k.attribut.left(semi);
        if (k.attribut.isEmpty())
            return false;
        QString regel;
        if (zeichen(u':')) {
            const int rs = pos;
            while (pos < s.size() && s.at(pos) != u':')
                ++pos;
            regel = s.mid(rs, pos - rs);
            if (!zeichen(u':') || !zeichen(u'='))
                return false;
            if (regel == u"1.2.840.113556.1.4.803")
                k.art = AdsFilterKnoten::BitUnd;
            else if (regel == u"1.2.840.113556.1.4.804")
                k.art = AdsFilterKnoten::BitOder;
            else if (regel == u"1.2.840.113556.1.4.1941")
                k.art = AdsFilterKnoten::ImKette;
            else
                return false;
            return wert(k, false);
        }
        if (zeichen(u'=')) {
            k.art = AdsFilterKnoten::Gleich;
            return wert(k, true);
        }
        const QChar op = pos < s.size() ? s.at(pos) : QChar();
        if ((op == u'>' || op == u'<' || op == u'~') && pos + 1 < s.size() && s.at(pos + 1) == u'=') {
            pos += 2;
            k.art = op == u'>'   ? AdsFilterKnoten::GroesserGleich
                    : op == u'<' ? AdsFilterKnoten::KleinerGleich
                                 : AdsFilterKnoten::Ungefaehr;
            return wert(k, false);
        }
        return false;
    }

    // Reads a value up to the closing parenthesis (not consumed).
    bool wert(AdsFilterKnoten& k, bool sterneErlaubt)
    {
        QList<QByteArray> stuecke{QByteArray()};
        while (pos < s.size() && s.at(pos) != u')') {
            const QChar c = s.at(pos);
            if (c == u'(')
                return false;
            if (c == u'\\') {
                if (pos + 2 >= s.size())
                    return false;
                // Exactly two hex digits (no sign, no blank).
                const int h = AdsHexZiffer(s.at(pos + 1)), l = AdsHexZiffer(s.at(pos + 2));
                if (h < 0 || l < 0)
                    return false;
                stuecke.last().append(char(h * 16 + l));
                pos += 3;
                continue;
            }
            if (c == u'*') {
                if (!sterneErlaubt)
                    return false;
                stuecke << QByteArray();
                ++pos;
                continue;
            }
            // A character beyond U+FFFF is two UTF-16 units: encode them together.
            const int n = c.isHighSurrogate() && pos + 1 < s.size() && s.at(pos + 1).isLowSurrogate() ? 2 : 1;
            stuecke.last().append(QStringView(s).mid(pos, n).toUtf8());
            pos += n;
        }
        if (pos >= s.size())
            return false;
        if (stuecke.size() == 1) {
            k.roh = stuecke.first();
            k.wert = QString::fromUtf8(k.roh);
            return true;
        }
        if (stuecke.size() == 2 && stuecke.at(0).isEmpty() && stuecke.at(1).isEmpty()) {
            k.art = AdsFilterKnoten::Vorhanden;
            return true;
        }
        k.art = AdsFilterKnoten::Teilstring;
        for (const QByteArray& b : stuecke)
            k.teile << QString::fromUtf8(b);
        return true;
    }
};

QString kategorieName(const QString& wert)
{
    const QString w = wert.toLower();
    if (w == u"user" || w == u"person" || w == u"organizationalperson" || w == u"contact")
        return QStringLiteral("person");
    if (w == u"organizationalunit")
        return QStringLiteral("organizational-unit");
    if (w == u"domaindns")
        return QStringLiteral("domain-dns");
    if (w == u"ntdsdsa")
        return QStringLiteral("ntds-dsa");
    if (w == u"builtindomain")
        return QStringLiteral("builtin-domain");
    return w;
}

QString rdnWert(const QString& dn)
{
    QList<AdsRdn> t;
    if (!AdsDnZerlegen(dn, t) || t.isEmpty())
        return dn;
    return t.first().wert;
}

// -1, 0, 1 comparing a stored value with the filter value; 2 when they do
// not compare.
int vergleichen(const QVariant& v, const AdsFilterKnoten& k, const AdsAttributInfo* info)
{
    const int typ = v.metaType().id();
    const AdsSyntax syntax = info ? info->syntax : AdsSyntax::Text;
    if (typ == QMetaType::LongLong || typ == QMetaType::Int || typ == QMetaType::UInt ||
        typ == QMetaType::ULongLong) {
        bool ok = false;
        const qint64 f = k.wert.trimmed().toLongLong(&ok);
        if (!ok)
            return 2;
        const qint64 a = v.toLongLong();
        return a < f ? -1 : (a > f ? 1 : 0);
    }
    if (typ == QMetaType::Bool) {
        const QString f = k.wert.trimmed().toUpper();
        if (f != u"TRUE" && f != u"FALSE")
            return 2;
        return (v.toBool() == (f == u"TRUE")) ? 0 : 2;
    }
    if (typ == QMetaType::QByteArray) {
        QByteArray f = k.roh;
        if (syntax == AdsSyntax::Sid && k.wert.startsWith(u"S-", Qt::CaseInsensitive))
            f = AdsSidBinaer(k.wert);
        const QByteArray a = v.toByteArray();
        return a == f ? 0 : (a < f ? -1 : 1);
    }
    if (typ == QMetaType::QDateTime) {
        QVariant f;
        if (!AdsWertWandeln(AdsSyntax::Zeit, k.wert, f))
            return 2;
        const QDateTime a = v.toDateTime(), b = f.toDateTime();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    const QString a = v.toString();
    if (syntax == AdsSyntax::Dn) {
        const QString ka = AdsDnSchluessel(a), kb = AdsDnSchluessel(k.wert);
        if (!ka.isEmpty() && !kb.isEmpty())
            return ka == kb ? 0 : (ka < kb ? -1 : 1);
    }
    const int c = a.compare(k.wert, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool teilstringTrifft(const QString& wert, const QStringList& teile)
{
    int pos = 0;
    for (int i = 0; i < teile.size(); ++i) {
        const QString& t = teile.at(i);
        if (t.isEmpty())
            continue;
        if (i == 0) {
            if (!wert.startsWith(t, Qt::CaseInsensitive))
                return false;
            pos = int(t.size());
        } else if (i == teile.size() - 1) {
            if (wert.size() - pos < t.size() || !wert.endsWith(t, Qt::CaseInsensitive))
                return false;
        } else {
            const int f = int(wert.indexOf(t, pos, Qt::CaseInsensitive));
            if (f < 0)
                return false;
            pos = f + int(t.size());
        }
    }
    return true;
}

bool trifft(const AdsFilterKnoten& k, const AdsAttributliste& e, const AdsKettenpruefung& kette)
{
    switch (k.art) {
    case AdsFilterKnoten::Und:
        for (const auto& kind : k.kinder)
            if (!trifft(kind, e, kette))
                return false;
        return true;
    case AdsFilterKnoten::Oder:
        for (const auto& kind : k.kinder)
            if (trifft(kind, e, kette))
                return true;
        return false;
    case AdsFilterKnoten::Nicht: return !trifft(k.kinder.first(), e, kette);
    case AdsFilterKnoten::Vorhanden: return e.enthaelt(k.attribut);
    case AdsFilterKnoten::ImKette:
        if (kette)
            return kette(e, k.attribut, k.wert);
        break;
    default: break;
    }
    const QVariantList werte = e.werte(k.attribut);
    if (werte.isEmpty())
        return false;
    const AdsAttributInfo* info = AdsAttributSuchen(k.attribut);
    const bool kategorie =
        k.attribut.compare(u"objectCategory", Qt::CaseInsensitive) == 0 && !k.wert.contains(u'=');
    for (const QVariant& v : werte) {
        switch (k.art) {
        case AdsFilterKnoten::ImKette: // without the store: the direct value only
            if (!AdsDnSchluessel(k.wert).isEmpty() &&
                AdsDnSchluessel(v.toString()) == AdsDnSchluessel(k.wert))
                return true;
            break;
        case AdsFilterKnoten::Gleich:
        case AdsFilterKnoten::Ungefaehr:
            if (kategorie) {
                if (rdnWert(v.toString()).compare(kategorieName(k.wert), Qt::CaseInsensitive) == 0)
                    return true;
            } else if (vergleichen(v, k, info) == 0) {
                return true;
            }
            break;
        case AdsFilterKnoten::GroesserGleich: {
            const int c = vergleichen(v, k, info);
            if (c == 0 || c == 1)
                return true;
            break;
        }
        case AdsFilterKnoten::KleinerGleich: {
            const int c = vergleichen(v, k, info);
            if (c == 0 || c == -1)
                return true;
            break;
        }
        case AdsFilterKnoten::Teilstring: {
            const int typ = v.metaType().id();
            if (typ == QMetaType::QByteArray || typ == QMetaType::Bool)
                break;
            const QString text = kategorie ? rdnWert(v.toString()) : v.toString();
            if (teilstringTrifft(text, k.teile))
                return true;
            break;
        }
        case AdsFilterKnoten::BitUnd:
        case AdsFilterKnoten::BitOder: {
            bool ok1 = false, ok2 = false;
            const qint64 a = v.toLongLong(&ok1);
            const qint64 f = k.wert.trimmed().toLongLong(&ok2);
            if (!ok1 || !ok2)
                break;
            if (k.art == AdsFilterKnoten::BitUnd ? (a & f) == f : (a & f) != 0)
                return true;
            break;
        }
        default: break;
        }
    }
    return false;
}

} // namespace

bool AdsFilterParsen(const QString& text, AdsFilterKnoten& aus, AdsFehler* fehler)
{
    aus = {};
    // Without outer parentheses ("objectClass=user") the filter is one item.
    const QString t = text.trimmed().startsWith(u'(') ? text : u'(' + text.trimmed() + u')';
    Parser p(t);
    if (text.trimmed().isEmpty() || !p.ganz(aus)) {
        if (fehler)
            *fehler = AdsFehlerMachen(AdsHr::FilterUnbekannt, text);
        aus = {};
        return false;
    }
    return true;
}

bool AdsFilterTrifft(const AdsFilterKnoten& filter, const AdsAttributliste& eintrag,
                     const AdsKettenpruefung& kette)
{
    return trifft(filter, eintrag, kette);
}

// ---------------------------------------------------------------- SQL

namespace {
struct Token {
    enum Art { Name, Text, Zahl, Op, Auf, Zu, Ende } art = Ende;
    QString wert;
};

bool zerlegen(const QString& s, QList<Token>& aus)
{
    int i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'(' || c == u')') {
            aus << Token{c == u'(' ? Token::Auf : Token::Zu, QString(c)};
            ++i;
            continue;
        }
        if (c == u'\'') {
            QString t;
            ++i;
            bool zu = false;
            while (i < s.size()) {
                if (s.at(i) == u'\'') {
                    if (i + 1 < s.size() && s.at(i + 1) == u'\'') {
                        t += u'\'';
                        i += 2;
                        continue;
                    }
                    zu = true;
                    ++i;
                    break;
                }
                t += s.at(i++);
            }
            if (!zu)
                return false;
            aus << Token{Token::Text, t};
            continue;
        }
        if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
            QString op(c);
            if (i + 1 < s.size() && (s.at(i + 1) == u'=' || (c == u'<' && s.at(i + 1) == u'>')))
                op += s.at(i + 1);
            if (op == u"!")
                return false;
            i += int(op.size());
            aus << Token{Token::Op, op};
            continue;
        }
        if (c.isDigit() || (c == u'-' && i + 1 < s.size() && s.at(i + 1).isDigit())) {
            int st = i++;
            while (i < s.size() && s.at(i).isDigit())
                ++i;
            aus << Token{Token::Zahl, s.mid(st, i - st)};
            continue;
        }
        if (c.isLetter() || c == u'_') {
            int st = i;
            while (i < s.size() && (s.at(i).isLetterOrNumber() || s.at(i) == u'-' || s.at(i) == u'_'))
                ++i;
            aus << Token{Token::Name, s.mid(st, i - st)};
            continue;
        }
        return false;
    }
    aus << Token{};
    return true;
}

class SqlParser {
public:
    explicit SqlParser(const QList<Token>& t) : tok(t) {}
    bool ausdruck(QString& f)
    {
        QStringList teile;
        QString t;
        if (!term(t))
            return false;
        teile << t;
        while (wort(u"OR")) {
            if (!term(t))
                return false;
            teile << t;
        }
        f = teile.size() == 1 ? teile.first() : QStringLiteral("(|") + teile.join(QString()) + u')';
        return true;
    }
    bool amEnde() const { return tok.at(pos).art == Token::Ende; }

private:
    const QList<Token>& tok;
    int pos = 0;
    int tiefe = 0;

    bool wort(const char16_t* w)
    {
        if (tok.at(pos).art == Token::Name &&
            tok.at(pos).wert.compare(QString::fromUtf16(w), Qt::CaseInsensitive) == 0) {
            ++pos;
            return true;
        }
        return false;
    }
    bool term(QString& f)
    {
        QStringList teile;
        QString t;
        if (!faktor(t))
            return false;
        teile << t;
        while (wort(u"AND")) {
            if (!faktor(t))
                return false;
            teile << t;
        }
        f = teile.size() == 1 ? teile.first() : QStringLiteral("(&") + teile.join(QString()) + u')';
        return true;
    }
    bool faktor(QString& f)
    {
        if (tiefe >= MaxSqlTiefe)
            return false;
        ++tiefe;
        const bool ok = faktorInnen(f);
        --tiefe;
        return ok;
    }
    bool faktorInnen(QString& f)
    {
        if (wort(u"NOT")) {
            QString t;
            if (!faktor(t))
                return false;
            f = QStringLiteral("(!") + t + u')';
            return true;
        }
        if (tok.at(pos).art == Token::Auf) {
            ++pos;
            if (!ausdruck(f))
                return false;
            if (tok.at(pos).art != Token::Zu)
                return false;
            ++pos;
            return true;
        }
        if (tok.at(pos).art != Token::Name)
            return false;
        const QString attr = tok.at(pos++).wert;
        if (tok.at(pos).art != Token::Op)
            return false;
        const QString op = tok.at(pos++).wert;
        const Token& w = tok.at(pos);
        if (w.art != Token::Text && w.art != Token::Zahl && w.art != Token::Name)
            return false;
        ++pos;
        // "*" stays a wildcard and "\\" with two hex digits an escaped character
        // (so "\\2a" is a plain star); everything else that the filter syntax
        // uses is escaped.
        QString wert;
        const QString& roh = w.wert;
        for (qsizetype i = 0; i < roh.size(); ++i) {
            const QChar c = roh.at(i);
            if (c == u'\\' && i + 2 < roh.size() && AdsHexZiffer(roh.at(i + 1)) >= 0 &&
                AdsHexZiffer(roh.at(i + 2)) >= 0)
                wert += c;
            else if (c == u'(' || c == u')' || c == u'\\' || c == QChar(0))
                wert += AdsFilterEscapen(QString(c));
            else
                wert += c;
        }
        const QString gleich = u'(' + attr + u'=' + wert + u')';
        // An ordering has no wildcard: there "*" is a plain character.
        const QString ordnung = QString(wert).replace(u'*', QStringLiteral("\\2a"));
        const QString ordnungGleich = u'(' + attr + u'=' + ordnung + u')';
        if (op == u"=")
            f = gleich;
        else if (op == u"<>" || op == u"!=")
            f = QStringLiteral("(!") + gleich + u')';
        else if (op == u">=")
            f = u'(' + attr + QStringLiteral(">=") + ordnung + u')';
        else if (op == u"<=")
            f = u'(' + attr + QStringLiteral("<=") + ordnung + u')';
        else if (op == u">")
            f = QStringLiteral("(&(") + attr + QStringLiteral(">=") + ordnung + QStringLiteral(")(!") +
                ordnungGleich + QStringLiteral("))");
        else if (op == u"<")
            f = QStringLiteral("(&(") + attr + QStringLiteral("<=") + ordnung + QStringLiteral(")(!") +
                ordnungGleich + QStringLiteral("))");
        else
            return false;
        return true;
    }
};
} // namespace

bool AdsSqlBedingungZuFilter(const QString& where, QString& filter, AdsFehler* fehler)
{
    QList<Token> t;
    filter.clear();
    bool ok = zerlegen(where, t);
    if (ok) {
        SqlParser p(t);
        ok = p.ausdruck(filter) && p.amEnde();
    }
    if (!ok) {
        filter.clear();
        if (fehler)
            *fehler = AdsFehlerMachen(AdsHr::SucheFehlerhaft, where);
    }
    return ok;
}
