#include "core/loginname.h"

#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/state.h"
#include "core/text.h"

#include <QHash>

namespace {

constexpr qsizetype kHoechstlaenge = 20;

// The first n characters; a character made of two UTF-16 units is not split.
QString vorne(const QString& text, qsizetype n)
{
    if (text.size() <= n)
        return text;
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

const QHash<QChar, QString>& umlauttabelle()
{
    static const QHash<QChar, QString> tabelle = [] {
        QHash<QChar, QString> t;
        const auto eintragen = [&t](QStringView zeichen, const char* ersatz) {
            for (const QChar c : zeichen)
                t.insert(c, QString::fromLatin1(ersatz));
        };
        eintragen(u"Ä", "Ae");
        eintragen(u"Ö", "Oe");
        eintragen(u"Ü", "Ue");
        eintragen(u"ä", "ae");
        eintragen(u"ö", "oe");
        eintragen(u"ü", "ue");
        eintragen(u"ß", "ss");
        eintragen(u"ÁÀÂÃÅ", "A");
        eintragen(u"Æ", "AE");
        eintragen(u"áàâãå", "a");
        eintragen(u"æ", "ae");
        eintragen(u"Ç", "C");
        eintragen(u"ç", "c");
        eintragen(u"Ð", "D");
        eintragen(u"ð", "d");
        eintragen(u"ÉÈÊË", "E");
        eintragen(u"éèêë", "e");
        eintragen(u"ÍÌÎÏ", "I");
        eintragen(u"íìîï", "i");
        eintragen(u"Ñ", "N");
        eintragen(u"ñ", "n");
        eintragen(u"ÓÒÔÕØ", "O");
        eintragen(u"óòôõø", "o");
        eintragen(u"Œ", "OE");
        eintragen(u"œ", "oe");
        eintragen(u"Š", "S");
        eintragen(u"š", "s");
        eintragen(u"ÚÙÛ", "U");
        eintragen(u"úùû", "u");
        eintragen(u"ÝŸ", "Y");
        eintragen(u"ýÿ", "y");
        eintragen(u"Ž", "Z");
        eintragen(u"ž", "z");
        return t;
    }();
    return tabelle;
}

// Characters the directory does not accept in an account name.
const QString kVerboten = QStringLiteral("\"/\\[]:;|=,+*?<>@");

} // namespace

QString LoginnameBilden(const QString& vorname, const QString& nachname, const QString& klasse, int schema,
                        const QString& muster, const QString& geboren)
{
    const QString v1 = vorname.left(1);
    const QString n1 = nachname.left(1);
    const QString punkt = QStringLiteral(".");
    switch (schema) {
    case 1: return vorname + punkt + nachname;
    case 2: return nachname + punkt + vorname;
    case 3: return vorname + nachname;
    case 4: return nachname + vorname;
    case 5: return vorname + n1;
    case 6: return nachname + v1;
    case 7: return klasse + nachname + v1;
    case 8: return klasse + nachname + vorname;
    case 9: return nachname + v1 + klasse;
    case 10: return nachname + vorname + klasse;
    case 11: return v1 + nachname;
    case 12: return LoginnameTeil(nachname, vorname, klasse, muster, geboren);
    default: return QString();
    }
}

QString LoginnameTeil(const QString& nachname, const QString& vorname, const QString& klasse,
                      const QString& muster, const QString& geboren)
{
    QString ergebnis;
    // A part with an unknown letter reuses the source of the part before it.
    QString quelle;
    const qsizetype n = muster.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = muster.at(i);
        if (c != QLatin1Char('[')) {
            if (c != QLatin1Char(']'))
                ergebnis += c;
            ++i;
            continue;
        }
        const QChar buchstabe = i + 1 < n ? muster.at(i + 1) : QChar();
        const QChar zahlzeichen = i + 2 < n ? muster.at(i + 2) : QChar();
        const int anzahl = zahlzeichen >= QLatin1Char('1') && zahlzeichen <= QLatin1Char('9')
                               ? zahlzeichen.unicode() - u'0'
                               : 0;
        switch (buchstabe.unicode()) {
        case u'N': quelle = nachname; break;
        case u'V': quelle = vorname; break;
        case u'K': quelle = klasse; break;
        case u'T': quelle = geboren.left(2); break;
        case u'M': quelle = geboren.mid(3, 2); break;
        case u'J':
            if (anzahl == 4 || anzahl == 2)
                quelle = geboren.right(anzahl);
            break;
        default: break;
        }
        ergebnis += anzahl == 0 || anzahl > quelle.size() ? quelle : vorne(quelle, anzahl);
        if (i + 3 < n && muster.at(i + 3) != QLatin1Char(']'))
            ergebnis += muster.at(i + 3);
        i += 4;
    }
    return ergebnis;
}

namespace {

// Latin letters without a decomposition into a base letter and marks.
const QHash<QChar, QString>& faltungstabelle()
{
    static const QHash<QChar, QString> tabelle = {
        {QChar(0x0131), QStringLiteral("i")},  {QChar(0x0141), QStringLiteral("L")},
        {QChar(0x0142), QStringLiteral("l")},  {QChar(0x0110), QStringLiteral("D")},
        {QChar(0x0111), QStringLiteral("d")},  {QChar(0x00DE), QStringLiteral("Th")},
        {QChar(0x00FE), QStringLiteral("th")}, {QChar(0x1E9E), QStringLiteral("SS")},
        {QChar(0x0126), QStringLiteral("H")},  {QChar(0x0127), QStringLiteral("h")},
        {QChar(0x0166), QStringLiteral("T")},  {QChar(0x0167), QStringLiteral("t")},
        {QChar(0x014A), QStringLiteral("N")},  {QChar(0x014B), QStringLiteral("n")},
        {QChar(0x0152), QStringLiteral("OE")}, {QChar(0x0153), QStringLiteral("oe")},
    };
    return tabelle;
}

// A letter folded to its base letters: the decomposition without its marks,
// applied again to what it gives; a character without one stays.
void falten(char32_t c, QString& ziel)
{
    if (c < 0x80) {
        ziel += QChar(c);
        return;
    }
    if (c <= 0xFFFF) {
        const auto it = faltungstabelle().constFind(QChar(char16_t(c)));
        if (it != faltungstabelle().constEnd()) {
            ziel += it.value();
            return;
        }
    }
    const QString zerlegt = QChar::decomposition(c);
    if (zerlegt.isEmpty() || !QChar::isLetter(c)) {
        ziel += QString::fromUcs4(&c, 1);
        return;
    }
    for (const char32_t teil : zerlegt.toUcs4()) {
        const QChar::Category k = QChar::category(teil);
        if (k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing)
            continue;
        falten(teil, ziel);
    }
}

} // namespace

QString Umlaute_ersetzen(const QString& text)
{
    const auto& tabelle = umlauttabelle();
    QString ergebnis;
    ergebnis.reserve(text.size());
    // A letter written as base letter and mark ("u" and U+0308) is one letter first.
    for (const QChar c : text.normalized(QString::NormalizationForm_C)) {
        const auto it = tabelle.constFind(c);
        if (it != tabelle.constEnd())
            ergebnis += it.value();
        else
            ergebnis += c;
    }
    // Every other Latin letter to its base letter (ğ -> g, ł -> l, ễ -> e).
    QString gefaltet;
    gefaltet.reserve(ergebnis.size());
    for (const char32_t c : ergebnis.toUcs4())
        falten(c, gefaltet);
    return gefaltet;
}

QString LoginnameAsciiFehler(const QString& login)
{
    for (const char32_t c : login.toUcs4())
        if (c >= 0x80)
            return QStringLiteral("Der Loginname \"") + login +
                   QStringLiteral("\" enthält den Buchstaben \"") + QString::fromUcs4(&c, 1) +
                   QStringLiteral("\", der sich nicht in ASCII umschreiben lässt!");
    return {};
}

QString LoginMitNummer(const QString& stamm, int nummer)
{
    const QString zahl = QString::number(nummer);
    return vorne(stamm, qMax<qsizetype>(0, kHoechstlaenge - zahl.size())) + zahl;
}

QString Sonderzeichen_entfernen(const QString& text)
{
    static const QString zeichen = QStringLiteral("\\/*?:$%'");
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (const QChar c : text)
        if (!zeichen.contains(c))
            ergebnis += c;
    return ergebnis;
}

int DublettenUmbenennen(QString login)
{
    Modul.ObjektZaehler = 0;
    const int n = static_cast<int>(qMin<qsizetype>(Modul.UserAuswahlAnzahl, Modul.PlanEintraege.size()));
    const auto gekuerzt = [](const PlanEintrag& e) {
        return BlankeEntfernen(vorne(e.Loginname, kHoechstlaenge));
    };

    int zaehler = 0;
    QString letzter;
    for (int i = 0; i < n; ++i) {
        const QString cut = gekuerzt(Modul.PlanEintraege.at(i));
        if (cut == login)
            ++zaehler;
        letzter = cut;
    }
    Modul.ObjektZaehler = static_cast<qint16>(qMin(zaehler, 32767));

    // An empty login has no stem to number; those records stay for the caller's check.
    if (zaehler < 2 || login.isEmpty())
        return zaehler;

    int laufnummer = 0;
    if (!letzter.isEmpty() && letzter.back() >= QLatin1Char('0') && letzter.back() <= QLatin1Char('9'))
        laufnummer = letzter.back().unicode() - u'0';
    const QString stamm = BlankeEntfernen(login.left(login.size() - 1));

    for (int i = 0; i < n; ++i) {
        PlanEintrag& e = Modul.PlanEintraege[i];
        if (gekuerzt(e) != login)
            continue;
        ++laufnummer;
        const QString nummer = QString::number(laufnummer);
        // The number must not push the name past the directory's 20 characters.
        const QString neu = BlankeEntfernen(vorne(stamm, kHoechstlaenge - nummer.size())) + nummer;
        e.Loginname = neu;
        const QString zeile =
            e.KlasseNeu + login + QStringLiteral(" doppelt vorhanden -> geändert auf ") + neu;
        LogSchreiben(QString(), zeile);
        Debuglog(zeile);
    }
    return zaehler;
}

QString LoginAufZwanzigZeichen(const QString& login)
{
    if (login.size() <= kHoechstlaenge)
        return login;
    QString kurz = vorne(login, kHoechstlaenge);
    while (kurz.size() > 1 && (kurz.endsWith(QLatin1Char('.')) || kurz.endsWith(QLatin1Char(' '))))
        kurz.chop(1);
    return kurz;
}

QString LoginnameBereinigen(const QString& login, const LoginnameRegeln& regeln)
{
    QString ergebnis = login;
    if (regeln.umlaute)
        ergebnis = Umlaute_ersetzen(ergebnis);
    if (regeln.leerzeichen)
        ergebnis.remove(QLatin1Char(' '));
    if (regeln.sonderzeichen) {
        // The login-name step also drops the two accent marks.
        ergebnis = Sonderzeichen_entfernen(ergebnis);
        ergebnis.remove(QChar(0x00B4));
        ergebnis.remove(QLatin1Char('`'));
        // And every other character an account name may not hold.
        for (const QChar c : kVerboten)
            ergebnis.remove(c);
    }
    if (regeln.zwanzigZeichen)
        ergebnis = LoginAufZwanzigZeichen(ergebnis);
    // A name may neither begin nor end with a dot.
    if (regeln.sonderzeichen)
        while (ergebnis.startsWith(QLatin1Char('.')) || ergebnis.endsWith(QLatin1Char('.')))
            ergebnis.remove(ergebnis.startsWith(QLatin1Char('.')) ? 0 : ergebnis.size() - 1, 1);
    return ergebnis;
}

QString LoginnameLaengePruefen(const QString& login, bool kuerzen, const QString& logdatei)
{
    if (login.size() <= kHoechstlaenge)
        return login;
    const QString ausrufe(80, QLatin1Char('!'));
    LogSchreiben(logdatei, ausrufe);
    LogSchreiben(logdatei, login + QStringLiteral(" länger als 20 Zeichen !!! "));
    if (!kuerzen)
        return login;
    const QString kurz = LoginAufZwanzigZeichen(login);
    LogSchreiben(logdatei, ausrufe);
    LogSchreiben(logdatei, login + QStringLiteral(" wird auf 20 Zeichen gekürzt -> ") + kurz);
    LogSchreiben(logdatei, ausrufe);
    return kurz;
}

bool KontonameZulaessig(const QString& name)
{
    if (name.trimmed().isEmpty() || name.trimmed() != name)
        return false;
    for (const QChar c : name)
        if (kVerboten.contains(c) || c.unicode() < 0x20)
            return false;
    return true;
}

QString KontonameFehler(const QString& name)
{
    if (KontonameZulaessig(name))
        return {};
    return QStringLiteral("Ungültiger Kontoname \"") + name + QStringLiteral("\": leer, Leerzeichen am Rand ") +
           QStringLiteral("oder ein unzulässiges Zeichen (\" / \\ [ ] : ; | = , + * ? < > @)");
}

QString LoginnameFehler(const QString& login)
{
    const QString name = QStringLiteral("Der Loginname \"") + login + QStringLiteral("\" ");
    if (login.isEmpty())
        return QStringLiteral("Der Loginname ist leer!");
    for (const QChar c : login) {
        if (kVerboten.contains(c))
            return name + QStringLiteral("enthält das unzulässige Zeichen \"") + c + QStringLiteral("\"!");
        if (c.category() == QChar::Other_Control)
            return name + QStringLiteral("enthält ein Steuerzeichen!");
    }
    for (const char32_t c : login.toUcs4()) {
        const QString zeichen = QString::fromUcs4(&c, 1);
        if (AnsiDekodieren(AnsiKodieren(zeichen)) != zeichen)
            return name + QStringLiteral("enthält das Zeichen \"") + zeichen +
                   QStringLiteral("\" außerhalb des Zeichensatzes Windows-1252!");
    }
    if (login.size() > kHoechstlaenge)
        return name + QStringLiteral("ist länger als 20 Zeichen!");
    if (login.front() == QLatin1Char(' ') || login.back() == QLatin1Char(' '))
        return name + QStringLiteral("beginnt oder endet mit einem Leerzeichen!");
    bool nurPunkte = true;
    for (const QChar c : login)
        if (c != QLatin1Char('.') && c != QLatin1Char(' '))
            nurPunkte = false;
    if (nurPunkte)
        return name + QStringLiteral("besteht nur aus Punkten und Leerzeichen!");
    if (login.back() == QLatin1Char('.'))
        return name + QStringLiteral("endet mit einem Punkt!");
    return QString();
}
