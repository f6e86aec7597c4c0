/*
 * Converts plan records to lines of a semicolon-separated file and back, and moves them between
 * such a file and the shared plan in Modul. Reading runs from ProgrammdateiLesen through
 * AnsiZeilen and FelderZerlegen into records; writing quotes the values, joins the fields and
 * hands the lines to AnsiDateiSchreiben. Both directions take the column order from one table of
 * field pointers, so they cannot drift apart. The lists count from 0 and the shared plan from 1;
 * PlanEintraegeAlle and PlanEintraegeSetzen make that shift.
 */
#include "schoolyear/versetzungsplan.h"

#include "core/ansi.h"
#include "core/eigenedatei.h"
#include "directory/planeintraege.h"
#include "schoolyear/feldsaetze.h"

#include <array>

namespace {

// Must match the number of pointers in felder() and of names in VersetzungsplanKopf. With a larger
// number the array would end in null pointers, which the loops below dereference.
constexpr int kSpalten = 14;

// The record's fields in file order.
std::array<QString*, kSpalten> felder(PlanEintrag& e)
{
    // The pointers lead into the caller's record, so they are valid only as long as that record
    // lives.
    return {&e.ADsPath, &e.Loginname, &e.Vorname,   &e.Nachname, &e.KlasseAlt, &e.KlasseNeu, &e.HomeAlt,
            &e.HomeNeu, &e.ProfilAlt, &e.ProfilNeu, &e.OUAlt,    &e.OUNeu,     &e.Status,    &e.ProfilArt};
}

} // namespace

QString VersetzungsplanWert(QString wert)
{
    // A record is one line: a line break inside a value cannot be kept.
    for (QChar& c : wert)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    if (!wert.contains(u';') && !wert.contains(u'"'))
        return wert;
    // Inner quotes are doubled before the outer pair is added, otherwise the outer ones would be
    // doubled too: a"b;c becomes "a""b;c".
    wert.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + wert + QLatin1Char('"');
}

namespace {

std::function<QDateTime()>& uhr()
{
    static std::function<QDateTime()> u;
    return u;
}

} // namespace

const QString VersetzungsplanKopf = QStringLiteral(
    "ADsPath;Loginname;Vorname;Nachname;KlasseAlt;KlasseNeu;HomeAlt;HomeNeu;ProfilAlt;ProfilNeu;OUAlt;OUNeu;"
    "Status;ProfilArt");

QString VersetzungsplanZeile(const PlanEintrag& eintrag)
{
    // A copy, because felder() hands out writable pointers and needs a record that is not const.
    PlanEintrag e = eintrag;
    QStringList teile;
    for (QString* f : felder(e))
        teile << VersetzungsplanWert(*f);
    return teile.join(QLatin1Char(';'));
}

PlanEintrag VersetzungsplanZeileLesen(const QString& zeile)
{
    PlanEintrag e;
    const QStringList teile = FelderZerlegen(zeile);
    const auto ziel = felder(e);
    for (int k = 0; k < kSpalten && k < teile.size(); ++k)
        *ziel[size_t(k)] = teile.at(k);
    return e;
}

QList<PlanEintrag> VersetzungsplanAusZeilen(const QStringList& zeilen)
{
    QList<PlanEintrag> aus;
    // The limit counts records taken, not lines, so blank lines do not use it up. An empty list
    // never enters the loop.
    for (qsizetype i = 1; i < zeilen.size() && aus.size() < VersetzungsplanGrenze; ++i) {
        const QStringList f = FelderZerlegen(zeilen.at(i));
        // Only a line with a single blank field is skipped; one with several empty fields still
        // becomes a record.
        if (f.size() == 1 && f.first().trimmed().isEmpty())
            continue;
        PlanEintrag e;
        const auto ziel = felder(e);
        for (int k = 0; k < kSpalten && k < f.size(); ++k)
            *ziel[size_t(k)] = f.at(k);
        aus << e;
    }
    return aus;
}

QStringList VersetzungsplanZeilen(const QList<PlanEintrag>& eintraege)
{
    QStringList zeilen;
    zeilen.reserve(eintraege.size() + 1);
    zeilen << VersetzungsplanKopf;
    for (const PlanEintrag& e : eintraege)
        zeilen << VersetzungsplanZeile(e);
    return zeilen;
}

QList<PlanEintrag> VersetzungsplanLesen(const QString& pfad, bool* ok, QString* verweigert)
{
    // Below the program folder a plan decides whom a run moves: it is read
    // only when nobody but its owner (the program's user or root) may
    // change it or the folders down to it.
    const EigeneDateiGelesen datei = ProgrammdateiLesen(pfad);
    if (ok)
        *ok = datei.gelesen();
    // Set on every call, so a message from an earlier refusal does not survive a successful read.
    if (verweigert)
        *verweigert = datei.verweigert() ? datei.meldung(pfad) : QString();
    return datei.gelesen() ? VersetzungsplanAusZeilen(AnsiZeilen(datei.inhalt)) : QList<PlanEintrag>{};
}

bool VersetzungsplanSchreiben(const QString& pfad, const QList<PlanEintrag>& eintraege)
{
    return AnsiDateiSchreiben(pfad, VersetzungsplanZeilen(eintraege));
}

QList<PlanEintrag> PlanEintraegeAlle()
{
    QList<PlanEintrag> aus;
    // Clamped at both ends, so a negative or too large count cannot lead outside the array.
    const int anzahl = qBound(0, int(Modul.PlanAnzahl), PlanEintraegeGroesse);
    aus.reserve(anzahl);
    for (int i = 1; i <= anzahl; ++i)
        aus << PlanEintragLesen(i);
    return aus;
}

void PlanEintraegeSetzen(const QList<PlanEintrag>& eintraege)
{
    // Records beyond the smaller of the two limits are dropped without a message. At most 10,000
    // remain, which fits the qint16 below.
    const int anzahl = qMin(int(eintraege.size()), qMin(VersetzungsplanGrenze, PlanEintraegeGroesse));
    for (int i = 1; i <= anzahl; ++i)
        *PlanEintragAn(i) = eintraege.at(i - 1);
    Modul.PlanAnzahl = qint16(anzahl);
}

bool VersetzungsplanLaden(const QString& pfad, QString* verweigert)
{
    bool ok = false;
    const QList<PlanEintrag> eintraege = VersetzungsplanLesen(pfad, &ok, verweigert);
    // A readable file with nothing but its header does replace the plan: the count becomes 0.
    if (ok)
        PlanEintraegeSetzen(eintraege);
    return ok;
}

bool VersetzungsplanSpeichern(const QString& pfad)
{
    return VersetzungsplanSchreiben(pfad, PlanEintraegeAlle());
}

void VersetzungsplanUhrSetzen(std::function<QDateTime()> u)
{
    uhr() = std::move(u);
}

QDateTime VersetzungsplanJetzt()
{
    return uhr() ? uhr()() : QDateTime::currentDateTime();
}

QString VersetzungsplanDateiname(const QDateTime& zeit)
{
    // Year first and padded numbers make the names sort by time.
    return QStringLiteral("Versetzungsplanung_") + zeit.toString(QStringLiteral("yyyy_MM_dd__HH_mm")) +
           QStringLiteral("_Uhr.csv");
}

QString VersetzungsplanOrdner()
{
    return ProgrammUnterpfad(QStringLiteral("Config/Versetzungsplanung"));
}

QString StartplanPfad(int jahr)
{
    return ProgrammUnterpfad(QStringLiteral("Config/Versetzung") + QString::number(jahr) +
                             QStringLiteral(".csv"));
}

QString VersetzungsLogPfad()
{
    return ProgrammUnterpfad(QStringLiteral("Logs/Versetzung/Log_Versetzung.txt"));
}
