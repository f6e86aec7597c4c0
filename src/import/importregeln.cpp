/*
 * Interprets the texts of the import settings and judges them, without touching a window or shared
 * state. Password lengths are read leniently from the start of a text, a chosen password is held
 * against the domain policy, and quota numbers are compared with each other. The password check
 * gives its finished sentence, empty for no objection, while the quota check gives a result that
 * QuotaMeldung turns into text.
 */
#include "import/importregeln.h"

#include "directory/kennwortrichtlinie.h"
#include "import/importkonfiguration.h"

namespace {

// Accepts ASCII digits only; QChar::isDigit would also take digits of other scripts.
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
    // A sign or point alone is no number, so "-" and "." give 0. ".5" gives 0.5, "12abc" gives 12
    // and "3,5" gives 3, because the comma ends the number.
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
    // A policy that was not read, or that demands neither length nor complexity, raises no
    // objection.
    if (!r.gelesen || (r.minLaenge <= 0 && !r.komplex))
        return {};
    QString grund;
    if (art == QLatin1String("Fest")) {
        grund = KennwortRichtlinieFehler(festesPasswort.trimmed(), QString(), r);
    } else {
        bool ok = false;
        const int n = laenge.trimmed().toInt(&ok);
        // Length is judged first, so 5 digits under a minimum of 7 are reported as too short, not
        // as too simple. A text that is no whole number skips this test and goes on to the
        // complexity ones.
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

QuotaBefund QuotaPruefen(const QString& verlassen, const QString& kontingent, const QString& warnschwelle)
{
    const auto eigen = GanzzahlAusText(verlassen);
    // The field just left is judged first, so its own mistake is reported before any conflict
    // between the two numbers.
    if (!eigen || *eigen <= 0)
        return QuotaBefund::KeinePositiveZahl;
    const auto limit = GanzzahlAusText(kontingent);
    const auto warnung = GanzzahlAusText(warnschwelle);
    // Equal values are allowed: limit 100 passes with warning 100 and fails with 101. Both numbers
    // are tested for presence before they are compared.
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
