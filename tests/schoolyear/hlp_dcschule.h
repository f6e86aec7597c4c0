#pragma once
// The one-pupil school of the fault walks on the Samba domain controller of
// the test script: s<k> of 5a<k>, planned for 6a<k>, in the class group
// Klasse5a<k>, the runs' records in a container of its own, the comparison's
// or the promotion's run and its undo. Every name the runs look for in the
// whole domain carries the school's mark <k>. The test adds the folders, the
// home and the windows' steps of its case.

#include "../bulk/hlp_sammelumgebung.h"
#include "hlp_abgleich.h"
#include "hlp_fehlerweg.h"
#include "hlp_versetzungslauf.h"

#include "app/fenster.h"
#include "directory/programmdaten.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"
#include "support/gelingt.h"

#include <QRadioButton>
#include <QRandomGenerator>

namespace dcschule {

using fehlerweg::Fall;

// The containers of every run's records, from the domain down.
inline const QStringList kAktenKette = {QStringLiteral("CN=Program Data"), QStringLiteral("CN=Kavrilon"),
                                         QStringLiteral("CN=Laeufe")};

// The runs keep their records in a container of their own (named
// <praefix><random>), so that one school's or point's run is never
// another's later run.
struct EigeneAkten {
    explicit EigeneAkten(const QString& praefix) : praefix(praefix) { neueAkten(); }
    EigeneAkten(const EigeneAkten&) = delete;
    EigeneAkten& operator=(const EigeneAkten&) = delete;
    // The records of the runs so far go; the next run's are in a new container.
    void neueAkten()
    {
        aktenEntfernen();
        akten = praefix + QString::number(QRandomGenerator::global()->bounded(1u << 30), 36);
        qputenv("KAV_LAUFAKTEN_BEREICH", akten.toUtf8());
    }
    void aktenEntfernen()
    {
        if (akten.isEmpty())
            return;
        AdsObjekt o = AdsBinden(LdapPfad(QStringLiteral("CN=") + akten +
                                         QStringLiteral(",CN=Laeufe,CN=Kavrilon,CN=Program Data,") +
                                         qEnvironmentVariable("KAV_LDAP_BASE")));
        if (o.gueltig() && !o.DeleteObject())
            qWarning() << "nicht entfernt:" << o.ADsPath() << o.Fehlertext();
        akten.clear();
    }
    const QString praefix;
    QString akten;
};

// The school's frame: the years 2024 and 2025 with 6a<k> in the new one.
// `u.grund` says why there is none (no DC, the records' containers not to
// be had).
struct Schule : EigeneAkten {
    Fall fall;
    sammelumgebung::Umgebung u{true};
    QString login, alt, neu, freigabe;
    lauf::Laufschule s;

    Schule(Fall f, const QString& aktenPraefix) : EigeneAkten(aktenPraefix), fall(f)
    {
        if (!u.grund.isEmpty())
            return;
        // The records' containers are there before any run: the first run on
        // a new DC would make them, and its calls would not be the points'.
        if (QString grund; ProgrammdatenContainer(kAktenKette, true, &grund).isEmpty()) {
            u.grund = QStringLiteral("Container der Läufe: ") + grund;
            return;
        }
        Modul.PasswoerterVerschluesseln = false;
        lauf::uhrSetzen();
        login = u.name(QStringLiteral("s"));
        alt = u.name(QStringLiteral("5a"));
        neu = u.name(QStringLiteral("6a"));
        Modul.Konfiguration[144] = QStringLiteral("Klasse");
        for (int n : {141, 142, 143, 145})
            Modul.Konfiguration[n].clear();
        s.alt = u.ouAnlegen(QStringLiteral("Schuljahr 2024"));
        s.neu = u.ouAnlegen(QStringLiteral("Schuljahr 2025"));
        s.klassenNeu.insert(neu, u.ouAnlegen(neu, s.neu));
    }

    ~Schule()
    {
        // The records of this school's runs.
        aktenEntfernen();
        FensterRegister::alleEntladen();
        VersetzungAngelegteOUs().clear();
    }
    Schule(const Schule&) = delete;
    Schule& operator=(const Schule&) = delete;

    // The pupil in 5a<k> of the old year, planned for 6a<k>, in the class
    // group Klasse5a<k>; each class group in its class OU, where the runs
    // look for it. The account's DN.
    QString schuelerAnlegen()
    {
        s.klassenAlt.insert(alt, u.ouAnlegen(alt, s.alt));
        s.schueler = {{login, alt, neu}};
        u.anlegen(QStringLiteral("group"), QStringLiteral("CN=Klasse") + alt, QStringLiteral("Klasse") + alt,
                  s.klassenAlt.value(alt));
        u.anlegen(QStringLiteral("group"), QStringLiteral("CN=Klasse") + neu, QStringLiteral("Klasse") + neu,
                  s.klassenNeu.value(neu));
        const QString dn = lauf::kontoAnlegen(s.klassenAlt.value(alt), login,
                                              {{QStringLiteral("sn"), QStringLiteral("N") + login},
                                               {QStringLiteral("givenName"), QStringLiteral("V") + login},
                                               {QStringLiteral("description"), QStringLiteral("vorher")},
                                               {QStringLiteral("department"), alt}},
                                              false);
        GELINGT(AdsBinden(LdapPfad(QStringLiteral("CN=Klasse") + alt + u',' + s.klassenAlt.value(alt)))
                    .Add(LdapPfad(dn)));
        return dn;
    }

    // The plan of both runs and the comparison's third step (the class OUs
    // of both years, a group per class).
    void planen()
    {
        lauf::planSetzen(s);
        Modul.PlanAnzahl = qint16(Modul.PlanEintraege.size());
        AbgleichGeplanteOUs().clear();
        auto& s3 = abgleich::schritt03(LdapPfad(s.alt), LdapPfad(s.neu), true);
        s3.optKlasse->setChecked(true);
    }

    // The comparison's pupil move or the promotion, as its window starts it.
    void laufen()
    {
        u.meldungen().antworten.clear();
        if (fall == Fall::Versetzung) {
            VersetzungAusfuehren();
            return;
        }
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        Abgleichlauf l(AbgleichLaufEinstellungenLesen());
        std::ignore = l.ausfuehren(); // the run's outcome is judged by its row and total
    }

    void rueckgaengig()
    {
        u.meldungen().antworten.clear();
        if (fall == Fall::Versetzung)
            VersetzungRueckgaengig();
        else
            AbgleichRueckgaengig();
    }
};

} // namespace dcschule
