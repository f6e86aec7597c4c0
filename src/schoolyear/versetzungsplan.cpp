#include "schoolyear/versetzungsplan.h"

#include "core/ansi.h"
#include "directory/planeintraege.h"

#include <array>

namespace {

constexpr int kSpalten = 14;

// The record's fields in file order.
std::array<QString*, kSpalten> felder(PlanEintrag& e)
{
    return {&e.ADsPath, &e.Loginname, &e.Vorname,   &e.Nachname, &e.KlasseAlt, &e.KlasseNeu, &e.HomeAlt,
            &e.HomeNeu, &e.ProfilAlt, &e.ProfilNeu, &e.OUAlt,    &e.OUNeu,     &e.Status,    &e.ProfilArt};
}

QString wertSchreiben(QString wert)
{
    // A record is one line: a line break inside a value cannot be kept.
    for (QChar& c : wert)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    if (!wert.contains(u';') && !wert.contains(u'"'))
        return wert;
    wert.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + wert + QLatin1Char('"');
}

// The fields of one line. A field that opens with a quote is unquoted when a
// closing quote ends it before the next ";" or the line's end; otherwise it
// is taken as it stands, as older files wrote it.
QStringList zerlegen(const QString& zeile)
{
    QStringList aus;
    const qsizetype n = zeile.size();
    qsizetype pos = 0;
    while (true) {
        if (pos < n && zeile.at(pos) == u'"') {
            QString wert;
            qsizetype i = pos + 1;
            bool geschlossen = false;
            while (i < n) {
                if (zeile.at(i) == u'"') {
                    if (i + 1 < n && zeile.at(i + 1) == u'"') {
                        wert += u'"';
                        i += 2;
                        continue;
                    }
                    geschlossen = true;
                    break;
                }
                wert += zeile.at(i);
                ++i;
            }
            if (geschlossen && (i + 1 == n || zeile.at(i + 1) == u';')) {
                aus << wert;
                if (i + 1 == n)
                    return aus;
                pos = i + 2;
                continue;
            }
        }
        const qsizetype ende = zeile.indexOf(u';', pos);
        if (ende < 0) {
            aus << zeile.mid(pos);
            return aus;
        }
        aus << zeile.mid(pos, ende - pos);
        pos = ende + 1;
    }
}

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
    PlanEintrag e = eintrag;
    QStringList teile;
    for (QString* f : felder(e))
        teile << wertSchreiben(*f);
    return teile.join(QLatin1Char(';'));
}

PlanEintrag VersetzungsplanZeileLesen(const QString& zeile)
{
    PlanEintrag e;
    const QStringList teile = zerlegen(zeile);
    const auto ziel = felder(e);
    for (int k = 0; k < kSpalten && k < teile.size(); ++k)
        *ziel[size_t(k)] = teile.at(k);
    return e;
}

QList<PlanEintrag> VersetzungsplanAusZeilen(const QStringList& zeilen)
{
    QList<PlanEintrag> aus;
    for (qsizetype i = 1; i < zeilen.size() && aus.size() < VersetzungsplanGrenze; ++i) {
        if (zeilen.at(i).trimmed().isEmpty())
            continue;
        aus << VersetzungsplanZeileLesen(zeilen.at(i));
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

QList<PlanEintrag> VersetzungsplanLesen(const QString& pfad, bool* ok)
{
    bool gelesen = false;
    const QStringList zeilen = AnsiDateiLesen(pfad, &gelesen);
    if (ok)
        *ok = gelesen;
    return gelesen ? VersetzungsplanAusZeilen(zeilen) : QList<PlanEintrag>{};
}

bool VersetzungsplanSchreiben(const QString& pfad, const QList<PlanEintrag>& eintraege)
{
    return AnsiDateiSchreiben(pfad, VersetzungsplanZeilen(eintraege));
}

QList<PlanEintrag> PlanEintraegeAlle()
{
    QList<PlanEintrag> aus;
    const int anzahl = qBound(0, int(Modul.PlanAnzahl), PlanEintraegeGroesse);
    aus.reserve(anzahl);
    for (int i = 1; i <= anzahl; ++i)
        aus << PlanEintragLesen(i);
    return aus;
}

void PlanEintraegeSetzen(const QList<PlanEintrag>& eintraege)
{
    const int anzahl = qMin(int(eintraege.size()), qMin(VersetzungsplanGrenze, PlanEintraegeGroesse));
    for (int i = 1; i <= anzahl; ++i)
        *PlanEintragAn(i) = eintraege.at(i - 1);
    Modul.PlanAnzahl = qint16(anzahl);
}

bool VersetzungsplanLaden(const QString& pfad)
{
    bool ok = false;
    const QList<PlanEintrag> eintraege = VersetzungsplanLesen(pfad, &ok);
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
