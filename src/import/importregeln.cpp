#include "import/importregeln.h"

#include "directory/kennwortrichtlinie.h"
#include "import/importkonfiguration.h"

#include <QRegularExpression>
#include <QSet>

namespace {

bool istZiffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

double ZahlAmTextanfang(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    QString zahl;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        zahl.append(text.at(i++));
    bool ziffern = false;
    while (i < text.size() && istZiffer(text.at(i))) {
        zahl.append(text.at(i++));
        ziffern = true;
    }
    if (i < text.size() && text.at(i) == u'.') {
        zahl.append(text.at(i++));
        while (i < text.size() && istZiffer(text.at(i))) {
            zahl.append(text.at(i++));
            ziffern = true;
        }
    }
    if (!ziffern)
        return 0.0;
    bool ok = false;
    const double wert = zahl.toDouble(&ok);
    return ok ? wert : 0.0;
}

bool PasswortlaengeFehlt(const QString& text)
{
    return ZahlAmTextanfang(text) == 0.0;
}

QString PasswortwahlRichtlinieFehler(const QString& art, const QString& laenge, const QString& festesPasswort,
                                     const KennwortRichtlinie& r)
{
    if (!r.gelesen || (r.minLaenge <= 0 && !r.komplex))
        return {};
    QString grund;
    if (art == QLatin1String("Fest")) {
        grund = KennwortRichtlinieFehler(festesPasswort.trimmed(), QString(), r);
    } else {
        bool ok = false;
        const int n = laenge.trimmed().toInt(&ok);
        if (ok && n < r.minLaenge)
            grund = QStringLiteral("%1 Zeichen sind zu kurz").arg(n);
        else if (r.komplex && art == QLatin1String("Zahlen"))
            grund = QStringLiteral("nur Ziffern sind nicht komplex genug");
        else if (r.komplex && art == QLatin1String("Buchstaben"))
            grund = QStringLiteral("nur Buchstaben sind nicht komplex genug");
    }
    if (grund.isEmpty())
        return {};
    return (art == QLatin1String("Fest") ? QStringLiteral("Das feste Passwort")
                                         : QStringLiteral("Das erzeugte Passwort")) +
           QStringLiteral(" erfüllt die Kennwortrichtlinie der Domäne nicht (") + KennwortRichtlinieText(r) +
           QStringLiteral("): ") + grund + u'.';
}

std::optional<QDate> DatumDeutsch(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4}|\d{2})$)"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    int jahr = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        jahr += jahr < 30 ? 2000 : 1900;
    const QDate d(jahr, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QuotaBefund QuotaPruefen(const QString& verlassen, const QString& kontingent, const QString& warnschwelle)
{
    const auto eigen = GanzzahlAusText(verlassen);
    if (!eigen || *eigen <= 0)
        return QuotaBefund::KeinePositiveZahl;
    const auto limit = GanzzahlAusText(kontingent);
    const auto warnung = GanzzahlAusText(warnschwelle);
    if (!limit || !warnung || *warnung > *limit)
        return QuotaBefund::WarnschwelleZuGross;
    return QuotaBefund::InOrdnung;
}

QString QuotaMeldung(QuotaBefund befund)
{
    switch (befund) {
    case QuotaBefund::KeinePositiveZahl:
        return QStringLiteral(
            "Sie müssen eine positive Zahl eingeben, wenn Sie den Speicherplatz einschränken wollen!");
    case QuotaBefund::WarnschwelleZuGross:
        return QStringLiteral("Warnschwelle kann nicht größer als das Speicherlimit sein!");
    case QuotaBefund::InOrdnung: break;
    }
    return QString();
}

bool IstKopfzeile(const QStringList& felder)
{
    const auto schluessel = [](QString t) {
        t.remove(QChar(0xFEFF));
        t.remove(QStringLiteral("\u00EF\u00BB\u00BF")); // the mark read as Windows-1252
        t.remove(QLatin1Char('"'));
        t.remove(QLatin1Char('\''));
        return t.trimmed().toCaseFolded();
    };
    // The target fields' names, their parts ("Klasse/Gruppe") and what
    // school administrations write for them.
    static const QSet<QString> namen = [&schluessel] {
        QSet<QString> n;
        for (const char* t :
             {"Loginname", "Login", "Benutzername", "Benutzer", "Passwort", "Kennwort", "Nachname", "Familienname",
              "Name", "Vorname", "Rufname", "Geburtsdatum", "Geburtstag", "Geb.-Datum", "Geb.Datum", "Klasse",
              "Gruppe", "Klasse/Gruppe", "OU", "Beschreibung", "Email", "E-Mail", "Mail", "Telefon", "Straße",
              "Strasse", "Postleitzahl", "PLZ", "Ort", "Wohnort", "Abteilung", "Firma", "Initialen",
              "Mitarbeiternummer", "Schülernummer", "Voller Name", "Geschlecht", "Jahrgang", "Jahrgangsstufe",
              "Homepage", "Mobilfunk", "Position/Titel"})
            n.insert(schluessel(QString::fromUtf8(t)));
        return n;
    }();
    int treffer = 0;
    for (const QString& f : felder) {
        const QString k = schluessel(f);
        if (DatumDeutsch(k))
            return false;
        if (namen.contains(k))
            ++treffer;
    }
    return treffer >= 2;
}
