// The pupil-folder step that the comparison and the promotion share, under
// faults: one table of faults run against both runs and both undos. Two
// pupils of 5a go to 6a with homes behind their own hidden share ("Eigenes
// Home", limit 2, their own share right) and profiles with .V2, .V5 and .V6
// (and, in two cases, .V3 and .V4 folders no box names); the first meets the
// fault. After the run the first pupil's path, share and
// data are together and its row shows the error, counted in the total; the
// undo gives back a full snapshot (accounts with paths and drive, groups,
// folders and files with rights, shares with description, limit and rights)
// as it was before the run.
#include "hlp_abgleich.h"
#include "hlp_adsausfall.h"
#include "hlp_laufakte.h"
#include "hlp_schnappschuss.h"
#include "hlp_schuljahrabnahme.h"
#include "hlp_versetzungslauf.h"
#include "hlp_zweischueler.h"

#include "core/ansi.h"
#include "core/eigenedatei.h"
#include "core/plattform.h"
#include "directory/suche.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/eingebettet.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichlog.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"
#include "support/gelingt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

#include <functional>

using namespace lauf;

namespace {

const QString kPlatte = QStringLiteral("D:\\Schule");

enum class Fehlerfall {
    Keiner,
    HomeDateiOffen,             // a file held open in the first pupil's home
    ProfilDateiOffen,           // a file held open in its .V6 folder
    EigeneFreigabeAmOrdner,     // path to the folder, its own share on it
    FreigabeFremd,              // its share name taken by a share of another folder
    VerzeichnisWeg,             // the directory gone right after the account move
    JournalVoll,                // the journal cannot be appended after the first pupil
    ArbeitsplatzUndo,           // the run on DC01, the undo from a workstation
    OuUmbenannt,                // the new class OU renamed by hand before the undo
    OhneKlassenordner,          // homes and profiles without class folders (in place)
    OhneHomeProfil,             // "create home/profile" unticked
    Tausch,                     // class exchange folders with their shares
    VersionOhneHaken,           // .V3 and .V4 folders present, .V4 unticked (.V3 has no box)
    VersionOhneHakenDateiOffen, // the same, a file held open in the .V3 folder
    ZielMitDaten,               // its new home and its new .V5 hold another's data
    ZielMitDatenVoll,           // the same, and the disk fills up (the second pupil's move)
    PfadVerweigert,             // the directory refuses its home and profile paths
    PfadLeerenVerweigert,       // "create home/profile" unticked, the home path may not be cleared
    RechtegruppeFehlt,          // new rights with an access group no longer in the directory
    HomeAusserhalb,             // its home (with its own share) outside the home bases
    TauschVorhanden,            // class exchange folders, 6a's already shared with its own limit
    PfadImRueckgaengig,         // the first undo may not write its paths, a second one may
    KlassenKonten,              // accounts "schueler", "5a" and "6a" with homes of their own elsewhere
    ZielLeer,                   // its new home and its new .V5 there, empty, before the run
    ZielVerknuepfung,           // its new home a link to an empty folder outside the home base
};

enum class Lauf { Abgleich, Versetzung };

// The directory that refuses to write these attributes of s01.
class PfadVerweigert : public AdsAusfall {
public:
    explicit PfadVerweigert(const QStringList& attribute) : AdsAusfall(false), m_attribute(attribute) {}
    bool an = true;
    AdsFehler aendern(const QString& s, const QString& dn, const QList<AdsAenderung>& a) override
    {
        if (an && dn.startsWith(QStringLiteral("CN=s01,"), Qt::CaseInsensitive))
            for (const AdsAenderung& x : a)
                if (m_attribute.contains(x.attribut, Qt::CaseInsensitive))
                    return AdsFehlerMachen(AdsHr::ZugriffVerweigert);
        return AdsAusfall::aendern(s, dn, a);
    }

private:
    QStringList m_attribute;
};

// The directory that stops answering once an account has moved (`scharf`).
class AusfallNachVerschieben : public AdsAusfall {
public:
    AusfallNachVerschieben() : AdsAusfall(true) {}
    bool scharf = false;
    AdsFehler verschieben(const QString& s, const QString& dn, const QString& r, const QString& e) override
    {
        const AdsFehler f = AdsAusfall::verschieben(s, dn, r, e);
        if (scharf && f.ok() && dn.startsWith(QStringLiteral("CN=s01,"), Qt::CaseInsensitive))
            aus = true;
        return f;
    }
};

// The undo file that can no longer be written (a full disk) once the
// account of s01 has moved: its content then is kept in `inhalt`, the file
// gives way to a folder of its name.
class JournalVollNachVerschieben : public AdsAusfall {
public:
    JournalVollNachVerschieben(const QString& journal, QByteArray* inhalt)
        : AdsAusfall(false), m_journal(journal), m_inhalt(inhalt)
    {
    }
    AdsFehler verschieben(const QString& s, const QString& dn, const QString& r, const QString& e) override
    {
        const AdsFehler f = AdsAusfall::verschieben(s, dn, r, e);
        if (f.ok() && m_inhalt->isEmpty() && dn.startsWith(QStringLiteral("CN=s01,"), Qt::CaseInsensitive)) {
            QFile j(m_journal);
            if (j.open(QIODevice::ReadOnly))
                *m_inhalt = j.readAll();
            j.close();
            QFile::remove(m_journal);
            QDir().mkpath(m_journal);
        }
        return f;
    }

private:
    QString m_journal;
    QByteArray* m_inhalt;
};

// The end of the process (a kill): thrown from a run, caught by the test only.
struct Prozessende {};

// The school: s01 and s02 of 5a, planned for 6a.
struct Schule : TestDomaene {
    Laufschule s;
    bool klassenordner = true;

    explicit Schule(bool mitKlassenordnern) : klassenordner(mitKlassenordnern)
    {
        vers::dateiserverAnlegen(*this);
        s = anlegen({{"s01", "5a", "6a"}, {"s02", "5a", "6a"}});
        uhrSetzen();
        for (const QString& l : {QStringLiteral("s01"), QStringLiteral("s02")}) {
            const QString klasse = klassenordner ? QStringLiteral("5a\\") : QString();
            const QString home = kPlatte + QStringLiteral("\\Homes\\") + klasse + l;
            const QString profil = kPlatte + QStringLiteral("\\Profile\\") + klasse + l;
            for (const QString& o : {kPlatte + QStringLiteral("\\Homes\\") + klasse,
                                     kPlatte + QStringLiteral("\\Profile\\") + klasse, home, profil,
                                     profil + QStringLiteral(".V2"), profil + QStringLiteral(".V5"),
                                     profil + QStringLiteral(".V6")})
                ORDNER_DA(fs->ordnerErstellen(o, kServer));
            GELINGT(fs->dateiSchreiben(home + QStringLiteral("\\arbeit.txt"), l.toLatin1(), kServer));
            for (const QString& v : {QStringLiteral(".V2"), QStringLiteral(".V5"), QStringLiteral(".V6")})
                GELINGT(
                    fs->dateiSchreiben(profil + v + QStringLiteral("\\ntuser.dat"), v.toLatin1(), kServer));
            GELINGT(
                fs->freigabeAnlegen(kServer, Freigabe{l + u'$', home, QStringLiteral("Eigenes Home"), 2, 0}));
            RechteAuftrag a;
            a.aktion = RechteAktion::Setzen;
            a.trustee = QStringLiteral("SCHULE\\") + l;
            a.recht = Recht::Vollzugriff;
            a.schutz = Schutz::GeschuetztOhneKopie;
            GELINGT(fs->freigaberechteSetzen(kServer, l + u'$', a));
            AdsObjekt u = AdsBinden(UserADsPath(l));
            u.setHomeDirectory(QStringLiteral("\\\\DC01\\") + l + u'$');
            u.Put(QStringLiteral("homeDrive"), QStringLiteral("H:"));
            u.setProfile(vers::Profile + klasse + l);
            zweischueler::kontoVorher(u);
        }
        zweischueler::planFertig();
    }

    // The settings of both runs: homes behind a hidden share, profiles with
    // every version, data moved, rights kept.
    void einstellungen(bool homes, bool profile)
    {
        auto& s3 = abgleich::schritt03(LdapPfad(s.alt), LdapPfad(s.neu), true);
        s3.optKlasse->setChecked(true);
        auto& s4 = abnahme::schritt04(vers::Homes, vers::Profile);
        for (QCheckBox* c : {s4.chkV2, s4.chkV5, s4.chkV6})
            c->setChecked(true);
        s4.chkHomesStrukturieren->setChecked(klassenordner);
        s4.chkProfileStrukturieren->setChecked(klassenordner);
        s4.chkCreateHome->setChecked(homes);
        s4.chkCreateProfile->setChecked(profile);
        abgleich::schritt05(QStringLiteral("Sonne-2026"));

        frmVersetzungSchritt02& f = homesUndProfile();
        for (QCheckBox* c : {f.chkV2, f.chkV5, f.chkV6})
            c->setChecked(true);
        f.chkHomesStrukturieren->setChecked(klassenordner);
        f.chkCreateHome->setChecked(homes);
        f.chkCreateProfile->setChecked(profile);
    }

    // The run; `nachSchueler` after each pupil (1, 2).
    void laufen(Lauf art, const std::function<void(int)>& nachSchueler)
    {
        if (art == Lauf::Abgleich) {
            int n = 0;
            AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen,
                                       [&](Abgleichlauf& l, int slot, PlanEintrag& e, Schuelerbericht& b) {
                                           AbgleichSchuelerschritt_Versetzen(l, slot, e, b);
                                           nachSchueler(++n);
                                       });
            // Every question answered as its default (Yes, OK).
            meldungen.antworten.clear();
            Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
            QVERIFY(lauf.ausfuehren());
        } else {
            VersetzungBeobachterSetzen([&](Versetzungspunkt p, int n) {
                if (p == Versetzungspunkt::ZeileGeschrieben)
                    nachSchueler(n);
            });
            meldungen.antworten.clear();
            VersetzungAusfuehren();
            VersetzungBeobachterSetzen({});
        }
    }

    void rueckgaengig(Lauf art)
    {
        meldungen.antworten.clear();
        if (art == Lauf::Abgleich)
            AbgleichRueckgaengig();
        else
            VersetzungRueckgaengig();
    }

    QStringList stand() const { return schnappschuss::stand(*fs, kPlatte, kServer); }
    void arbeitsplatz(const QString& rechner) { fs->lokalerRechnerSetzen(rechner); }
};

frmProtokollVersetzung& ergebnis(Lauf art)
{
    if (art == Lauf::Abgleich)
        return AbgleichErgebnisfenster();
    return VersetzungsErgebnisfenster();
}

// The row of `login`: its image (3 OK, 2 with errors) and message; empty without one.
QString zeile(Lauf art, const QString& login)
{
    const QTreeWidget* l = ergebnis(art).ListView1;
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* z = l->topLevelItem(i);
        if (z->text(0) == login)
            return QString::number(z->data(0, Qt::UserRole).toInt()) + u' ' +
                   z->text(l->columnCount() > 5 ? 5 : 0);
    }
    return {};
}

// The run's log lines.
QStringList laufprotokoll(Lauf art)
{
    return AnsiDateiLesen(ProgrammUnterpfad(
        art == Lauf::Abgleich ? QStringLiteral("Logs/Abgleich/Abgleich_20250801_0745.txt")
                              : QStringLiteral("Logs/Versetzung/Versetzung_20250801_0745.txt")));
}

int fehlerSumme(Lauf art)
{
    auto* l = ergebnis(art).findChild<QLabel*>(QStringLiteral("lblFehler"));
    return l ? l->text().section(u' ', 0, 0).toInt() : -1;
}

} // namespace

class TstSchuelerordnerschritt : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        aufraeumen();
        Modul.AbbruchGewuenscht = false;
    }

    void fehler_data()
    {
        QTest::addColumn<int>("lauf");
        QTest::addColumn<int>("fall");
        const QList<std::pair<const char*, Fehlerfall>> faelle = {
            {"ohne Fehler", Fehlerfall::Keiner},
            {"Datei offen im Home", Fehlerfall::HomeDateiOffen},
            {"Datei offen in .V6", Fehlerfall::ProfilDateiOffen},
            {"eigene Freigabe am Ordner", Fehlerfall::EigeneFreigabeAmOrdner},
            {"Freigabename fremd belegt", Fehlerfall::FreigabeFremd},
            {"Verzeichnis weg nach Kontoverschiebung", Fehlerfall::VerzeichnisWeg},
            {"Journal nach dem ersten Schüler voll", Fehlerfall::JournalVoll},
            {"Rückgängig vom Arbeitsplatz", Fehlerfall::ArbeitsplatzUndo},
            {"Klassen-OU umbenannt", Fehlerfall::OuUmbenannt},
            {"ohne Klassenordner", Fehlerfall::OhneKlassenordner},
            {"ohne Home und Profil", Fehlerfall::OhneHomeProfil},
            {"Klassentauschverzeichnisse", Fehlerfall::Tausch},
            {".V3 und .V4 ohne Haken", Fehlerfall::VersionOhneHaken},
            {"Datei offen in .V3 ohne Haken", Fehlerfall::VersionOhneHakenDateiOffen},
            {"Ziel mit fremden Daten", Fehlerfall::ZielMitDaten},
            {"Ziel mit fremden Daten, Platte voll", Fehlerfall::ZielMitDatenVoll},
            {"Verzeichnis verweigert den Pfad", Fehlerfall::PfadVerweigert},
            {"Verzeichnis verweigert das Leeren des Pfads", Fehlerfall::PfadLeerenVerweigert},
            {"Rechtegruppe fehlt", Fehlerfall::RechtegruppeFehlt},
            {"Home außerhalb des Grundpfads", Fehlerfall::HomeAusserhalb},
            {"Klassentauschfreigabe vorhanden", Fehlerfall::TauschVorhanden},
            {"Pfade beim ersten Rückgängig verweigert", Fehlerfall::PfadImRueckgaengig},
            {"Konten schueler, 5a und 6a", Fehlerfall::KlassenKonten},
            {"Ziel leer vorhanden", Fehlerfall::ZielLeer},
            {"Ziel ist eine Verknüpfung", Fehlerfall::ZielVerknuepfung},
        };
        for (const auto& [name, fall] : faelle)
            for (const auto& [lname, l] :
                 {std::pair{"Abgleich", Lauf::Abgleich}, std::pair{"Versetzung", Lauf::Versetzung}})
                QTest::addRow("%s: %s", lname, name) << int(l) << int(fall);
    }

    void fehler()
    {
        QFETCH(int, lauf);
        QFETCH(int, fall);
        const Lauf art = Lauf(lauf);
        const Fehlerfall f = Fehlerfall(fall);
        Schule d(f != Fehlerfall::OhneKlassenordner);
        const bool ohne = f == Fehlerfall::OhneHomeProfil || f == Fehlerfall::PfadLeerenVerweigert;
        d.einstellungen(!ohne, !ohne);
        d.arbeitsplatz(QStringLiteral("DC01"));
        const QString home1 = kPlatte + QStringLiteral("\\Homes\\5a\\s01");
        const QString profil1 = kPlatte + QStringLiteral("\\Profile\\5a\\s01");
        if (f == Fehlerfall::Tausch || f == Fehlerfall::TauschVorhanden) {
            ORDNER_DA(d.fs->ordnerErstellen(kPlatte + QStringLiteral("\\Tausch"), kServer));
            auto& s4 = Form<frmAbgleichSchritt04>();
            frmVersetzungSchritt02& v = Form<frmVersetzungSchritt02>();
            for (QCheckBox* c : {s4.chkKlassenverzeichnis, v.chkKlassenverzeichnis})
                c->setChecked(true);
            for (QLineEdit* t : {s4.txtOrdnerKlassenverzeichnis, v.txtOrdnerKlassenverzeichnis})
                t->setText(QStringLiteral("\\\\DC01\\Schule\\Tausch"));
            for (QRadioButton* o : {s4.optNormal, v.optNormal})
                o->setChecked(true);
        }
        if (f == Fehlerfall::EigeneFreigabeAmOrdner || f == Fehlerfall::FreigabeFremd) {
            AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("s01")));
            u.setHomeDirectory(vers::Homes + QStringLiteral("5a\\s01"));
            QVERIFY(u.SetInfo());
        }
        if (f == Fehlerfall::FreigabeFremd) {
            GELINGT(d.fs->freigabeLoeschen(kServer, QStringLiteral("s01$")));
            ORDNER_DA(d.fs->ordnerErstellen(kPlatte + QStringLiteral("\\Fremd"), kServer));
            GELINGT(d.fs->freigabeAnlegen(kServer, Freigabe{QStringLiteral("s01$"),
                                                            kPlatte + QStringLiteral("\\Fremd"),
                                                            QStringLiteral("Fremd"), 1, 0}));
        }
        // Version folders a client made that no ticked box names: they are
        // part of the profile all the same.
        const bool ohneHaken =
            f == Fehlerfall::VersionOhneHaken || f == Fehlerfall::VersionOhneHakenDateiOffen;
        const QStringList alleVersionen = {QStringLiteral(".V2"), QStringLiteral(".V3"),
                                           QStringLiteral(".V4"), QStringLiteral(".V5"),
                                           QStringLiteral(".V6")};
        if (ohneHaken) {
            for (const QString& l : {QStringLiteral("s01"), QStringLiteral("s02")})
                for (const QString& v : {QStringLiteral(".V3"), QStringLiteral(".V4")}) {
                    const QString o = kPlatte + QStringLiteral("\\Profile\\5a\\") + l + v;
                    QVERIFY(d.fs->ordnerErstellen(o, kServer).ok());
                    QVERIFY(
                        d.fs->dateiSchreiben(o + QStringLiteral("\\ntuser.dat"), v.toLatin1(), kServer).ok());
                }
            Form<frmAbgleichSchritt04>().chkV4->setChecked(false);
            Form<frmVersetzungSchritt02>().chkV4->setChecked(false);
        }
        if (f == Fehlerfall::TauschVorhanden) {
            QVERIFY(d.fs->ordnerErstellen(kPlatte + QStringLiteral("\\Tausch\\6a"), kServer).ok());
            QCOMPARE(d.fs->freigabeAnlegen(kServer, Freigabe{QStringLiteral("6a"),
                                                             kPlatte + QStringLiteral("\\Tausch\\6a"),
                                                             QStringLiteral("Eigene Tauschfreigabe"), 5, 0}),
                     0);
        }
        // Another's data where s01's folders are to go.
        const QString fremdHome = kPlatte + QStringLiteral("\\Homes\\6a\\s01");
        const QString fremdV5 = kPlatte + QStringLiteral("\\Profile\\6a\\s01.V5");
        if (f == Fehlerfall::KlassenKonten) {
            // A generic account and class-room accounts named like the class
            // folders: their own homes lie elsewhere, so the class folders are not theirs.
            for (const QString& l :
                 {QStringLiteral("schueler"), QStringLiteral("5a"), QStringLiteral("6a")}) {
                userAnlegen(d.s.users, l);
                AdsObjekt u = AdsBinden(UserADsPath(l));
                u.setHomeDirectory(QStringLiteral("\\\\DC01\\Schule\\Raeume\\") + l);
                GELINGT(u.SetInfo());
            }
        }
        if (f == Fehlerfall::ZielLeer)
            for (const QString& o : {kPlatte + QStringLiteral("\\Homes\\6a"), fremdHome,
                                     kPlatte + QStringLiteral("\\Profile\\6a"), fremdV5})
                QVERIFY(d.fs->ordnerErstellen(o, kServer).ok());
        if (f == Fehlerfall::ZielMitDaten || f == Fehlerfall::ZielMitDatenVoll) {
            for (const QString& o : {kPlatte + QStringLiteral("\\Homes\\6a"), fremdHome,
                                     kPlatte + QStringLiteral("\\Profile\\6a"), fremdV5})
                QVERIFY(d.fs->ordnerErstellen(o, kServer).ok());
            QVERIFY(d.fs->dateiSchreiben(fremdHome + QStringLiteral("\\arbeit.txt"), "FREMD-DATEN", kServer)
                        .ok());
            QVERIFY(d.fs->dateiSchreiben(fremdV5 + QStringLiteral("\\ntuser.dat"), "FREMD-V5", kServer).ok());
        }
        // s01's new home a link to an empty folder outside the home base.
        const QString draussen = kPlatte + QStringLiteral("\\Draussen");
        if (f == Fehlerfall::ZielVerknuepfung) {
            for (const QString& o : {draussen, kPlatte + QStringLiteral("\\Homes\\6a")})
                QVERIFY(d.fs->ordnerErstellen(o, kServer).ok());
            QVERIFY(QFile::link(d.fs->ordnerAufPlatte(draussen, kServer),
                                d.fs->ordnerAufPlatte(fremdHome, kServer)));
        }
        // s01's home with its own share below a folder no home base names.
        const QString extern1 = kPlatte + QStringLiteral("\\Extern\\s01");
        if (f == Fehlerfall::HomeAusserhalb) {
            QVERIFY(d.fs->ordnerErstellen(kPlatte + QStringLiteral("\\Extern"), kServer).ok());
            QVERIFY(d.fs->ordnerVerschieben(home1, extern1, kServer).ok());
            QCOMPARE(d.fs->freigabeLoeschen(kServer, QStringLiteral("s01$")), 0);
            QCOMPARE(d.fs->freigabeAnlegen(kServer, Freigabe{QStringLiteral("s01$"), extern1,
                                                             QStringLiteral("Eigenes Home"), 2, 0}),
                     0);
            RechteAuftrag a;
            a.aktion = RechteAktion::Setzen;
            a.trustee = QStringLiteral("SCHULE\\s01");
            a.schutz = Schutz::GeschuetztOhneKopie;
            QVERIFY(d.fs->freigaberechteSetzen(kServer, QStringLiteral("s01$"), a).ok());
        }
        if (f == Fehlerfall::RechtegruppeFehlt) {
            auto& s4 = Form<frmAbgleichSchritt04>();
            frmVersetzungSchritt02& v = Form<frmVersetzungSchritt02>();
            for (QRadioButton* o : {s4.optRechteNeu, v.optRechteNeu})
                o->setChecked(true);
            for (QWidget* w : {static_cast<QWidget*>(&s4), static_cast<QWidget*>(&v)}) {
                auto* l = w->findChild<QListWidget*>(QStringLiteral("lstZugriffGruppen"));
                QVERIFY(l);
                l->clear();
                l->addItem(QStringLiteral("Ehemalige\\Read"));
            }
        }
        AusfallNachVerschieben* dc = nullptr;
        if (f == Fehlerfall::VerzeichnisWeg) {
            dc = new AusfallNachVerschieben;
            AdsBackendSetzen(std::unique_ptr<AdsBackend>(dc));
            dc->scharf = true;
        }
        if (f == Fehlerfall::PfadVerweigert)
            AdsBackendSetzen(std::make_unique<PfadVerweigert>(
                QStringList{QStringLiteral("homeDirectory"), QStringLiteral("profilePath")}));
        if (f == Fehlerfall::PfadLeerenVerweigert)
            AdsBackendSetzen(std::make_unique<PfadVerweigert>(QStringList{QStringLiteral("homeDirectory")}));
        const QStringList vorher = d.stand();
        if (f == Fehlerfall::ZielMitDatenVoll)
            d.fs->platzBegrenzen(kServer, 2);

        if (f == Fehlerfall::HomeDateiOffen)
            QVERIFY(d.fs->sperren(home1 + QStringLiteral("\\arbeit.txt"), true, kServer).ok());
        if (f == Fehlerfall::ProfilDateiOffen)
            QVERIFY(d.fs->sperren(profil1 + QStringLiteral(".V6\\ntuser.dat"), true, kServer).ok());
        if (f == Fehlerfall::VersionOhneHakenDateiOffen)
            QVERIFY(d.fs->sperren(profil1 + QStringLiteral(".V3\\ntuser.dat"), true, kServer).ok());
        const QString journal = art == Lauf::Abgleich ? AbgleichlogPfad() : VersetzungsLogPfad();
        QByteArray journalInhalt;
        d.laufen(art, [&](int n) {
            if (dc) {
                dc->scharf = false;
                dc->aus = false;
            }
            if (f == Fehlerfall::JournalVoll && n == 1) {
                QFile j(journal);
                QVERIFY(j.open(QIODevice::ReadOnly));
                journalInhalt = j.readAll();
                j.close();
                QVERIFY(QFile::remove(journal));
                QVERIFY(QDir().mkpath(journal));
            }
        });
        if (dc)
            dc->aus = false;
        d.fs->platzBegrenzen(kServer, std::nullopt);
        // The locks go where the files still are; moved files have none to lose.
        std::ignore = d.fs->sperren(home1 + QStringLiteral("\\arbeit.txt"), false, kServer);
        std::ignore = d.fs->sperren(profil1 + QStringLiteral(".V6\\ntuser.dat"), false, kServer);
        if (f == Fehlerfall::VersionOhneHakenDateiOffen)
            std::ignore = d.fs->sperren(profil1 + QStringLiteral(".V3\\ntuser.dat"), false, kServer);

        AdsObjekt s01 = AdsBinden(UserADsPath(QStringLiteral("s01")));
        const QString zeile1 = zeile(art, QStringLiteral("s01"));
        for (const QString& z : laufprotokoll(art))
            if (z.contains(QStringLiteral("FEHLER")))
                qInfo("%s", qPrintable(z));
        switch (f) {
        case Fehlerfall::Keiner:
        case Fehlerfall::ArbeitsplatzUndo:
        case Fehlerfall::OuUmbenannt:
        case Fehlerfall::PfadImRueckgaengig:
        case Fehlerfall::KlassenKonten:
        case Fehlerfall::ZielLeer:
            QCOMPARE(zeile1, QStringLiteral("3 OK"));
            QCOMPARE(s01.HomeDirectory(), QStringLiteral("\\\\DC01\\s01$"));
            QVERIFY(d.fs->dateiExistiert(kPlatte + QStringLiteral("\\Homes\\6a\\s01\\arbeit.txt"), kServer));
            for (const QString& v : {QStringLiteral(".V2"), QStringLiteral(".V5"), QStringLiteral(".V6")})
                QVERIFY2(d.fs->dateiExistiert(kPlatte + QStringLiteral("\\Profile\\6a\\s01") + v +
                                                  QStringLiteral("\\ntuser.dat"),
                                              kServer),
                         qPrintable(v));
            QCOMPARE(s01.Profile(), vers::Profile + QStringLiteral("6a\\s01"));
            QCOMPARE(fehlerSumme(art), 0);
            break;
        case Fehlerfall::HomeDateiOffen:
            // Data, share and path stay together in 5a.
            QCOMPARE(zeile1.left(1), QStringLiteral("2"));
            QVERIFY(!zeile1.endsWith(QStringLiteral("OK")));
            QCOMPARE(s01.HomeDirectory(), QStringLiteral("\\\\DC01\\s01$"));
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("s01$"))->pfad, home1);
            QVERIFY(d.fs->dateiExistiert(home1 + QStringLiteral("\\arbeit.txt"), kServer));
            QVERIFY(!d.fs->ordnerExistiert(kPlatte + QStringLiteral("\\Homes\\6a\\s01"), kServer));
            QVERIFY(fehlerSumme(art) >= 1);
            QCOMPARE(zeile(art, QStringLiteral("s02")), QStringLiteral("3 OK"));
            break;
        case Fehlerfall::ProfilDateiOffen:
            QCOMPARE(zeile1.left(1), QStringLiteral("2"));
            QCOMPARE(s01.Profile(), vers::Profile + QStringLiteral("5a\\s01"));
            for (const QString& v : {QStringLiteral(".V2"), QStringLiteral(".V5"), QStringLiteral(".V6")})
                QVERIFY2(d.fs->dateiExistiert(profil1 + v + QStringLiteral("\\ntuser.dat"), kServer),
                         qPrintable(v));
            QVERIFY(fehlerSumme(art) >= 1);
            break;
        case Fehlerfall::EigeneFreigabeAmOrdner:
            // The pupil's own share moves with its folder.
            QCOMPARE(zeile1, QStringLiteral("3 OK"));
            QCOMPARE(s01.HomeDirectory(), QStringLiteral("\\\\DC01\\s01$"));
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("s01$"))->pfad,
                     kPlatte + QStringLiteral("\\Homes\\6a\\s01"));
            break;
        case Fehlerfall::FreigabeFremd:
            // Another folder's share keeps its name; the path names the folder.
            QCOMPARE(zeile1.left(1), QStringLiteral("2"));
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("s01$"))->pfad,
                     kPlatte + QStringLiteral("\\Fremd"));
            QCOMPARE(s01.HomeDirectory(), vers::Homes + QStringLiteral("6a\\s01"));
            QVERIFY(d.fs->dateiExistiert(kPlatte + QStringLiteral("\\Homes\\6a\\s01\\arbeit.txt"), kServer));
            QVERIFY(fehlerSumme(art) >= 1);
            break;
        case Fehlerfall::VerzeichnisWeg:
            // The move is journalled; nothing of the folders changed.
            QCOMPARE(zeile1.left(1), QStringLiteral("2"));
            QVERIFY(s01.Parent().contains(QStringLiteral("OU=6a")));
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("s01$"))->pfad, home1);
            QVERIFY(!d.fs->ordnerExistiert(kPlatte + QStringLiteral("\\Homes\\6a\\s01"), kServer));
            break;
        case Fehlerfall::JournalVoll:
            QVERIFY2(d.meldungen.texte().join(u'\n').contains(QStringLiteral("angehalten")),
                     qPrintable(d.meldungen.texte().join(u'\n')));
            QVERIFY(AdsBinden(UserADsPath(QStringLiteral("s02"))).Parent().contains(QStringLiteral("OU=5a")));
            QVERIFY(QDir(journal).removeRecursively());
            {
                QFile j(journal);
                QVERIFY(j.open(QIODevice::WriteOnly));
                j.write(journalInhalt);
            }
            break;
        case Fehlerfall::OhneKlassenordner:
            // In place: share and path stay as they are.
            QCOMPARE(zeile1, QStringLiteral("3 OK"));
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("s01$"))->beschreibung,
                     QStringLiteral("Eigenes Home"));
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("s01$"))->maxBenutzer, 2);
            QCOMPARE(s01.HomeDirectory(), QStringLiteral("\\\\DC01\\s01$"));
            break;
        case Fehlerfall::Tausch:
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("6a"))->pfad,
                     kPlatte + QStringLiteral("\\Tausch\\6a"));
            break;
        case Fehlerfall::VersionOhneHaken:
            // Every version folder the pupil has moves with the profile.
            QCOMPARE(zeile1, QStringLiteral("3 OK"));
            QCOMPARE(s01.Profile(), vers::Profile + QStringLiteral("6a\\s01"));
            for (const QString& v : alleVersionen) {
                QVERIFY2(d.fs->dateiExistiert(kPlatte + QStringLiteral("\\Profile\\6a\\s01") + v +
                                                  QStringLiteral("\\ntuser.dat"),
                                              kServer),
                         qPrintable(v));
                QVERIFY2(!d.fs->ordnerExistiert(profil1 + v, kServer), qPrintable(v));
            }
            QCOMPARE(fehlerSumme(art), 0);
            break;
        case Fehlerfall::VersionOhneHakenDateiOffen:
            // The profile stays whole in 5a with its path; the row shows the error.
            QCOMPARE(zeile1.left(1), QStringLiteral("2"));
            QCOMPARE(s01.Profile(), vers::Profile + QStringLiteral("5a\\s01"));
            for (const QString& v : alleVersionen)
                QVERIFY2(d.fs->dateiExistiert(profil1 + v + QStringLiteral("\\ntuser.dat"), kServer),
                         qPrintable(v));
            QVERIFY(fehlerSumme(art) >= 1);
            QCOMPARE(zeile(art, QStringLiteral("s02")), QStringLiteral("3 OK"));
            break;
        case Fehlerfall::TauschVorhanden:
            // The folder's own share stays as it was.
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("6a"))->beschreibung,
                     QStringLiteral("Eigene Tauschfreigabe"));
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("6a"))->maxBenutzer, 5);
            break;
        case Fehlerfall::OhneHomeProfil:
            QCOMPARE(zeile1, QStringLiteral("3 OK"));
            QCOMPARE(s01.HomeDirectory(), QString());
            QCOMPARE(s01.Profile(), QString());
            break;
        case Fehlerfall::ZielMitDaten:
        case Fehlerfall::ZielMitDatenVoll: {
            // Nothing moves into another's data: it stays as it was, and s01's
            // data, share and paths stay together in 5a.
            QCOMPARE(zeile1.left(1), QStringLiteral("2"));
            QByteArray inhalt;
            QVERIFY(d.fs->dateiLesen(fremdHome + QStringLiteral("\\arbeit.txt"), &inhalt, kServer).ok());
            QCOMPARE(inhalt, QByteArray("FREMD-DATEN"));
            QCOMPARE(d.fs->auflisten(fremdHome, kServer).size(), 1);
            QVERIFY(d.fs->dateiLesen(fremdV5 + QStringLiteral("\\ntuser.dat"), &inhalt, kServer).ok());
            QCOMPARE(inhalt, QByteArray("FREMD-V5"));
            QCOMPARE(d.fs->auflisten(fremdV5, kServer).size(), 1);
            QVERIFY(d.fs->dateiExistiert(home1 + QStringLiteral("\\arbeit.txt"), kServer));
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("s01$"))->pfad, home1);
            QCOMPARE(s01.HomeDirectory(), QStringLiteral("\\\\DC01\\s01$"));
            QCOMPARE(s01.Profile(), vers::Profile + QStringLiteral("5a\\s01"));
            for (const QString& v : {QStringLiteral(".V2"), QStringLiteral(".V5"), QStringLiteral(".V6")})
                QVERIFY2(d.fs->dateiExistiert(profil1 + v + QStringLiteral("\\ntuser.dat"), kServer),
                         qPrintable(v));
            QVERIFY(!d.fs->ordnerExistiert(kPlatte + QStringLiteral("\\Profile\\6a\\s01"), kServer));
            if (f == Fehlerfall::ZielMitDatenVoll) {
                // The disk full during s02's move: on one drive the server
                // renames the folder, no byte is copied, so the data moves
                // whole into 6a with its share; nothing is left in 5a, no
                // copy beside it.
                const QString home2 = kPlatte + QStringLiteral("\\Homes\\6a\\s02");
                QVERIFY(d.fs->dateiExistiert(home2 + QStringLiteral("\\arbeit.txt"), kServer));
                QVERIFY(!d.fs->ordnerExistiert(kPlatte + QStringLiteral("\\Homes\\5a\\s02"), kServer));
                QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("s02$"))->pfad, home2);
                QVERIFY(!d.stand().join(u' ').contains(QStringLiteral(".kav-")));
                QVERIFY(fehlerSumme(art) >= 1);
            } else {
                QVERIFY(fehlerSumme(art) >= 1);
            }
            break;
        }
        case Fehlerfall::PfadVerweigert:
            // The path stays in 5a: so does the data behind it.
            QCOMPARE(zeile1.left(1), QStringLiteral("2"));
            QCOMPARE(s01.Profile(), vers::Profile + QStringLiteral("5a\\s01"));
            for (const QString& v :
                 {QString(), QStringLiteral(".V2"), QStringLiteral(".V5"), QStringLiteral(".V6")})
                QVERIFY2(d.fs->ordnerExistiert(profil1 + v, kServer), qPrintable(v));
            QVERIFY(fehlerSumme(art) >= 1);
            break;
        case Fehlerfall::PfadLeerenVerweigert:
            QCOMPARE(zeile1.left(1), QStringLiteral("2"));
            QCOMPARE(s01.HomeDirectory(), QStringLiteral("\\\\DC01\\s01$"));
            QVERIFY(fehlerSumme(art) >= 1);
            break;
        case Fehlerfall::RechtegruppeFehlt:
            // Folders without the rights asked for: the rows say so.
            QCOMPARE(zeile1.left(1), QStringLiteral("2"));
            QCOMPARE(zeile(art, QStringLiteral("s02")).left(1), QStringLiteral("2"));
            QVERIFY(fehlerSumme(art) >= 2);
            QVERIFY2(laufprotokoll(art).join(u'\n').contains(QStringLiteral("FEHLER! Rechte: ")),
                     qPrintable(laufprotokoll(art).join(u'\n')));
            break;
        case Fehlerfall::ZielVerknuepfung:
            // Refused like a target of someone else: nothing is copied through
            // the link; data, share and path stay together in 5a.
            QCOMPARE(zeile1.left(1), QStringLiteral("2"));
            QCOMPARE(d.fs->auflisten(draussen, kServer).size(), 0);
            QVERIFY(d.fs->dateiExistiert(home1 + QStringLiteral("\\arbeit.txt"), kServer));
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("s01$"))->pfad, home1);
            QCOMPARE(s01.HomeDirectory(), QStringLiteral("\\\\DC01\\s01$"));
            QVERIFY(fehlerSumme(art) >= 1);
            QCOMPARE(zeile(art, QStringLiteral("s02")), QStringLiteral("3 OK"));
            break;
        case Fehlerfall::HomeAusserhalb:
            // What its undo could not move back stays: folder, share and path.
            QCOMPARE(zeile1.left(1), QStringLiteral("2"));
            QVERIFY(d.fs->dateiExistiert(extern1 + QStringLiteral("\\arbeit.txt"), kServer));
            QVERIFY(!d.fs->ordnerExistiert(kPlatte + QStringLiteral("\\Homes\\6a\\s01"), kServer));
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("s01$"))->pfad, extern1);
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("s01$"))->beschreibung,
                     QStringLiteral("Eigenes Home"));
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("s01$"))->maxBenutzer, 2);
            QCOMPARE(s01.HomeDirectory(), QStringLiteral("\\\\DC01\\s01$"));
            QVERIFY(fehlerSumme(art) >= 1);
            break;
        }
        // New rights on the folders, or on an exchange folder that was there:
        // the undo leaves them (not its subject here).
        if (f == Fehlerfall::RechtegruppeFehlt || f == Fehlerfall::TauschVorhanden)
            return;

        if (f == Fehlerfall::ArbeitsplatzUndo)
            d.arbeitsplatz(QStringLiteral("ADMIN-PC"));
        const QString ou6a = d.s.klassenNeu.value(QStringLiteral("6a"));
        if (f == Fehlerfall::OuUmbenannt) {
            // The class OU the run put the pupils into, renamed since: the run
            // journalled its GUID, so the undo finds it renamed and gives back
            // everything (accounts, class groups, folders, shares); the
            // school's new name stays, the snapshot compares under the old.
            AdsObjekt neu = AdsBinden(LdapPfad(d.s.neu));
            QVERIFY(neu.MoveHere(LdapPfad(ou6a), QStringLiteral("OU=6a-neu")).gueltig());
            d.rueckgaengig(art);
            for (const QString& l : {QStringLiteral("s01"), QStringLiteral("s02")}) {
                const QString z = zeile(Lauf::Versetzung, l);
                QVERIFY2(!z.startsWith(u'2') && !z.contains(QStringLiteral("Klassen-OU")), qPrintable(z));
            }
            QVERIFY(neu.MoveHere(LdapPfad(QStringLiteral("OU=6a-neu,") + d.s.neu), QStringLiteral("OU=6a"))
                        .gueltig());
            const QStringList nachher = d.stand();
            QVERIFY2(nachher == vorher,
                     qPrintable(abnahme::unterschied(vorher, nachher, QTest::currentDataTag())));
            return;
        }
        if (f == Fehlerfall::PfadImRueckgaengig) {
            // The paths cannot be set back: each path still reaches its data,
            // the row says so, and a second undo finishes.
            auto* verweigert = new PfadVerweigert(
                QStringList{QStringLiteral("homeDirectory"), QStringLiteral("profilePath")});
            AdsBackendSetzen(std::unique_ptr<AdsBackend>(verweigert));
            d.rueckgaengig(art);
            AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("s01")));
            QCOMPARE(u.Profile(), vers::Profile + QStringLiteral("6a\\s01"));
            for (const QString& v : {QStringLiteral(".V2"), QStringLiteral(".V5"), QStringLiteral(".V6")})
                QVERIFY2(d.fs->dateiExistiert(kPlatte + QStringLiteral("\\Profile\\6a\\s01") + v +
                                                  QStringLiteral("\\ntuser.dat"),
                                              kServer),
                         qPrintable(v));
            QCOMPARE(u.HomeDirectory(), QStringLiteral("\\\\DC01\\s01$"));
            const std::optional<Freigabe> share = d.fs->freigabe(kServer, QStringLiteral("s01$"));
            QVERIFY(share);
            QVERIFY(d.fs->dateiExistiert(share->pfad + QStringLiteral("\\arbeit.txt"), kServer));
            // Both undos show their rows in the promotion's result window.
            QVERIFY(!zeile(Lauf::Versetzung, QStringLiteral("s01")).endsWith(QStringLiteral("OK")));
            verweigert->an = false;
        }
        d.meldungen.gezeigt.clear();
        d.rueckgaengig(art);
        d.arbeitsplatz(QStringLiteral("DC01"));
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher,
                 qPrintable(abnahme::unterschied(vorher, nachher, QTest::currentDataTag())));
    }

    // A run ended after its second pupil (the process killed: not even its
    // end steps run) is undone whole, the class folders Homes\6a and
    // Profile\6a with them: the first pupil's step journalled them before
    // it made them, and they go once both pupils are out of them. The twin:
    // the run that ends as it should.
    void beendetKlassenordner_data()
    {
        QTest::addColumn<int>("lauf");
        QTest::addColumn<bool>("beendet");
        for (const auto& [lname, l] :
             {std::pair{"Abgleich", Lauf::Abgleich}, std::pair{"Versetzung", Lauf::Versetzung}})
            for (const bool beendet : {true, false})
                QTest::addRow("%s%s", lname, beendet ? ", nach dem zweiten Schüler beendet" : ", sauber")
                    << int(l) << beendet;
    }
    void beendetKlassenordner()
    {
        QFETCH(int, lauf);
        QFETCH(bool, beendet);
        const Lauf art = Lauf(lauf);
        Schule d(true);
        d.einstellungen(true, true);
        const QStringList vorher = d.stand();
        try {
            d.laufen(art, [&](int n) {
                if (beendet && n == 2)
                    throw Prozessende{};
            });
        } catch (const Prozessende&) {
            // What a new process would not inherit.
            VersetzungBeobachterSetzen({});
            while (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
        }
        for (const QString& o : {QStringLiteral("\\Homes\\6a"), QStringLiteral("\\Profile\\6a")})
            QVERIFY2(d.fs->ordnerExistiert(kPlatte + o + QStringLiteral("\\s02"), kServer), qPrintable(o));
        d.rueckgaengig(art);
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher,
                 qPrintable(abnahme::unterschied(vorher, nachher, QTest::currentDataTag())));
    }

    // The undo file cannot be written from the first pupil's account move on
    // (a full disk): the run halts, and no folder whose line it could not
    // write is made. So the undo leaves none of the class folders and
    // version folders behind, and the pupil's data stays whole in 5a.
    void journalVollKlassenordner_data()
    {
        QTest::addColumn<int>("lauf");
        QTest::newRow("Abgleich") << int(Lauf::Abgleich);
        QTest::newRow("Versetzung") << int(Lauf::Versetzung);
    }
    void journalVollKlassenordner()
    {
        QFETCH(int, lauf);
        const Lauf art = Lauf(lauf);
        Schule d(true);
        d.einstellungen(true, true);
        Form<frmAbgleichSchritt04>().chkV4->setChecked(true);
        Form<frmVersetzungSchritt02>().chkV4->setChecked(true);
        const QString journal = art == Lauf::Abgleich ? AbgleichlogPfad() : VersetzungsLogPfad();
        QByteArray inhalt;
        AdsBackendSetzen(std::make_unique<JournalVollNachVerschieben>(journal, &inhalt));
        d.laufen(art, [](int) {});
        QVERIFY(!inhalt.isEmpty());
        QVERIFY2(d.meldungen.texte().join(u'\n').contains(QStringLiteral("angehalten")),
                 qPrintable(d.meldungen.texte().join(u'\n')));
        // The disk has room again: the file as the run could last write it.
        QVERIFY(QDir(journal).removeRecursively());
        {
            QFile j(journal);
            QVERIFY(j.open(QIODevice::WriteOnly));
            j.write(inhalt);
        }
        d.rueckgaengig(art);
        for (const QString& o : {QStringLiteral("\\Homes\\6a"), QStringLiteral("\\Profile\\6a")})
            QVERIFY2(!d.fs->ordnerExistiert(kPlatte + o, kServer), qPrintable(o));
        const QString home1 = kPlatte + QStringLiteral("\\Homes\\5a\\s01");
        const QString profil1 = kPlatte + QStringLiteral("\\Profile\\5a\\s01");
        QVERIFY(d.fs->dateiExistiert(home1 + QStringLiteral("\\arbeit.txt"), kServer));
        for (const QString& v : {QStringLiteral(".V2"), QStringLiteral(".V5"), QStringLiteral(".V6")})
            QVERIFY2(d.fs->dateiExistiert(profil1 + v + QStringLiteral("\\ntuser.dat"), kServer),
                     qPrintable(v));
    }

    // The undo on a full disk, the twin the undo with room: every folder of
    // the pupil goes back whole.
    void rueckgaengigPlatteVoll_data()
    {
        QTest::addColumn<int>("lauf");
        QTest::addColumn<bool>("voll");
        for (const auto& [lname, l] :
             {std::pair{"Abgleich", Lauf::Abgleich}, std::pair{"Versetzung", Lauf::Versetzung}})
            for (const bool voll : {true, false})
                QTest::addRow("%s%s", lname, voll ? ", Platte voll" : ", sauber") << int(l) << voll;
    }
    void rueckgaengigPlatteVoll()
    {
        QFETCH(int, lauf);
        QFETCH(bool, voll);
        const Lauf art = Lauf(lauf);
        Schule d(true);
        d.einstellungen(true, true);
        const QString profil1 = kPlatte + QStringLiteral("\\Profile\\5a\\s01");
        // The profile folder itself holds a file as well.
        GELINGT(d.fs->dateiSchreiben(profil1 + QStringLiteral("\\ntuser.dat"), "P", kServer));
        const QStringList vorher = d.stand();
        d.laufen(art, [](int) {});
        QCOMPARE(zeile(art, QStringLiteral("s01")), QStringLiteral("3 OK"));
        // Room for s01's home (3 bytes) and its profile folder's file, no more.
        if (voll)
            d.fs->platzBegrenzen(kServer, 4);
        d.rueckgaengig(art);
        d.fs->platzBegrenzen(kServer, std::nullopt);
        // Within one drive the folders move back by a rename on the server,
        // which needs no room: the undo on a full disk gives back everything.
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher,
                 qPrintable(abnahme::unterschied(vorher, nachher, QTest::currentDataTag())));
    }

    // The comparison's undo takes the pupils out of the class groups the run
    // used, whatever the window says at undo time.
    void praefixDesLaufs()
    {
        Schule d(true);
        d.einstellungen(true, true);
        Form<frmAbgleichSchritt03>().opt_lg->setChecked(true);
        const QStringList vorher = d.stand();
        d.laufen(Lauf::Abgleich, [](int) {});
        QVERIFY(AdsBinden(FindGroup(QStringLiteral("lg_6a"))).IsMember(UserADsPath(QStringLiteral("s01"))));
        Form<frmAbgleichSchritt03>().optKlasse->setChecked(true);
        d.rueckgaengig(Lauf::Abgleich);
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher, "Präfix")));
    }

    // A share another program makes while the run goes (here between two
    // pupils) is seen by the guard of the next pupil's step: s02's profile,
    // with a share on a folder inside it now, stays where it is; s01's moved.
    void freigabeWaehrendDesLaufs_data()
    {
        QTest::addColumn<int>("lauf");
        QTest::newRow("Abgleich") << int(Lauf::Abgleich);
        QTest::newRow("Versetzung") << int(Lauf::Versetzung);
    }
    void freigabeWaehrendDesLaufs()
    {
        QFETCH(int, lauf);
        const Lauf art = Lauf(lauf);
        Schule d(true);
        d.einstellungen(true, true);
        d.arbeitsplatz(QStringLiteral("DC01"));
        const QString daten = kPlatte + QStringLiteral("\\Profile\\5a\\s02\\Daten");
        d.laufen(art, [&](int n) {
            if (n != 1)
                return;
            ORDNER_DA(d.fs->ordnerErstellen(daten, kServer));
            GELINGT(d.fs->freigabeAnlegen(kServer, Freigabe{QStringLiteral("Daten"), daten, {}, -1, 0}));
        });
        QVERIFY2(zeile(art, QStringLiteral("s02")).contains(QStringLiteral("Ordner der Freigabe Daten")),
                 qPrintable(zeile(art, QStringLiteral("s02"))));
        QVERIFY(d.fs->ordnerExistiert(daten, kServer));
        QVERIFY(!d.fs->ordnerExistiert(kPlatte + QStringLiteral("\\Profile\\6a\\s02"), kServer));
        QVERIFY(d.fs->ordnerExistiert(kPlatte + QStringLiteral("\\Profile\\6a\\s01"), kServer));
        QVERIFY(d.fs->ordnerExistiert(kPlatte + QStringLiteral("\\Homes\\6a\\s02"), kServer));
    }

    // Another program changes s02's shares between the two pupils, after
    // the steps of s01 listed them: it makes "s02$", the name s02's step
    // wants, on a folder of its own (s02's home then named by its folder,
    // no share of its own); deletes s02's own share; or points s02's own
    // share at a folder of its own. s02's row names what it met, its data
    // stays whole with its path, and the other program's share and folder
    // stay as that program left them.
    void freigabeZwischenSchuelern_data()
    {
        QTest::addColumn<int>("lauf");
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("home");     // the folder holding s02's data afterwards
        QTest::addColumn<QString>("homepfad"); // s02's home path afterwards
        QTest::addColumn<QString>("freigabe"); // s02$ afterwards: its folder, empty when gone
        const QString fremd = kPlatte + QStringLiteral("\\Fremd");
        const QString alt = kPlatte + QStringLiteral("\\Homes\\5a\\s02");
        const QString neu = kPlatte + QStringLiteral("\\Homes\\6a\\s02");
        for (const auto& [art, name] : {std::pair{Lauf::Abgleich, "Abgleich"}, std::pair{Lauf::Versetzung, "Versetzung"}}) {
            QTest::addRow("%s: Name vergeben", name)
                << int(art) << QStringLiteral("vergeben")
                << QStringLiteral("Freigabename s02$ auf DC01 ist bereits für den Ordner ") + fremd + QStringLiteral(" vergeben")
                << neu << QStringLiteral("\\\\DC01\\Schule\\Homes\\6a\\s02") << fremd;
            QTest::addRow("%s: eigene gelöscht", name)
                << int(art) << QStringLiteral("geloescht") << QStringLiteral("\\\\DC01\\s02$ nicht erreichbar") << alt
                << QStringLiteral("\\\\DC01\\s02$") << QString();
            QTest::addRow("%s: eigene umgehängt", name)
                << int(art) << QStringLiteral("umgehaengt")
                << QStringLiteral("nicht verschoben - ") + fremd + QStringLiteral(": nicht nach dem User benannt") << alt
                << QStringLiteral("\\\\DC01\\s02$") << fremd;
        }
    }
    void freigabeZwischenSchuelern()
    {
        QFETCH(int, lauf);
        QFETCH(QString, fall);
        QFETCH(QString, meldung);
        QFETCH(QString, home);
        QFETCH(QString, homepfad);
        QFETCH(QString, freigabe);
        const Lauf art = Lauf(lauf);
        Schule d(true);
        d.einstellungen(true, true);
        d.arbeitsplatz(QStringLiteral("DC01"));
        const QString fremd = kPlatte + QStringLiteral("\\Fremd");
        const QString s02 = QStringLiteral("s02$");
        ORDNER_DA(d.fs->ordnerErstellen(fremd, kServer));
        GELINGT(d.fs->dateiSchreiben(fremd + QStringLiteral("\\fremd.txt"), "f", kServer));
        if (fall == u"vergeben") {
            GELINGT(d.fs->freigabeLoeschen(kServer, s02));
            AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("s02")));
            u.setHomeDirectory(QStringLiteral("\\\\DC01\\Schule\\Homes\\5a\\s02"));
            GELINGT(u.SetInfo());
        }
        d.laufen(art, [&](int n) {
            if (n != 1)
                return;
            if (fall != u"vergeben")
                GELINGT(d.fs->freigabeLoeschen(kServer, s02));
            if (fall != u"geloescht")
                GELINGT(d.fs->freigabeAnlegen(kServer, Freigabe{s02, fremd, QStringLiteral("Fremd"), -1, 0}));
        });
        const auto da = [&d](const QString& datei) {
            QByteArray inhalt;
            return d.fs->dateiLesen(datei, &inhalt, kServer).ok();
        };
        const QString z = zeile(art, QStringLiteral("s02"));
        QVERIFY2(z.contains(meldung), qPrintable(z));
        QVERIFY2(da(home + QStringLiteral("\\arbeit.txt")), qPrintable(home));
        AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("s02")));
        QCOMPARE(u.HomeDirectory(), homepfad);
        const auto f = d.fs->freigabe(kServer, s02);
        QCOMPARE(f ? f->pfad : QString(), freigabe);
        if (f)
            QCOMPARE(f->beschreibung, QStringLiteral("Fremd"));
        QVERIFY(da(fremd + QStringLiteral("\\fremd.txt")));
        // s01 is moved whole.
        QVERIFY(zeile(art, QStringLiteral("s01")).startsWith(u'3'));
    }

    // Folders and shares a journal names as made by its run go only when
    // the run makes such things there: a teacher's empty home with its share
    // and an empty folder outside every base stay, whatever the journal says.
    void fremdesImJournal_data()
    {
        QTest::addColumn<int>("lauf");
        QTest::newRow("Abgleich") << int(Lauf::Abgleich);
        QTest::newRow("Versetzung") << int(Lauf::Versetzung);
    }
    void fremdesImJournal()
    {
        QFETCH(int, lauf);
        const Lauf art = Lauf(lauf);
        Schule d(true);
        d.einstellungen(true, true);
        d.arbeitsplatz(QStringLiteral("DC01"));
        const QString lehrer = kPlatte + QStringLiteral("\\Homes\\Lehrer\\mueller");
        const QString leer = kPlatte + QStringLiteral("\\Leer");
        for (const QString& o : {kPlatte + QStringLiteral("\\Homes\\Lehrer"), lehrer, leer})
            QVERIFY(d.fs->ordnerErstellen(o, kServer).ok());
        GELINGT(d.fs->freigabeAnlegen(
            kServer, Freigabe{QStringLiteral("mueller$"), lehrer, QStringLiteral("Home"), -1, 0}));
        userAnlegen(d.s.users, QStringLiteral("mueller"));
        AdsObjekt m = AdsBinden(UserADsPath(QStringLiteral("mueller")));
        m.setHomeDirectory(QStringLiteral("\\\\DC01\\mueller$"));
        GELINGT(m.SetInfo());
        const QStringList vorher = d.stand();
        d.laufen(art, [](int) {});
        const QString freigabe = QStringLiteral("DC01|mueller$|") + lehrer;
        if (art == Lauf::Abgleich) {
            for (const auto& [status, pfad] :
                 {std::pair{AbgleichOrdnerAngelegt,
                            QStringLiteral("\\\\DC01\\Schule\\Homes\\Lehrer\\mueller")},
                  std::pair{AbgleichOrdnerAngelegt, QStringLiteral("\\\\DC01\\Schule\\Leer")},
                  std::pair{AbgleichFreigabeAngelegt, freigabe}}) {
                PlanEintrag e;
                e.ADsPath = pfad;
                e.Status = status;
                QVERIFY(EigeneTextzeileAnhaengen(AbgleichlogPfad(), AbgleichlogZeile(e, 0, 0, {})).isEmpty());
            }
        } else {
            // Every line of s01 names them as made by the run.
            QFile j(VersetzungsLogPfad());
            QVERIFY(j.open(QIODevice::ReadOnly));
            QList<QByteArray> zeilen = j.readAll().split('\n');
            j.close();
            const QByteArray dazu = (QStringLiteral(";ordner.angelegt.home.x1=DC01|") + lehrer +
                                     QStringLiteral(";ordner.angelegt.profil.x2=DC01|") + leer +
                                     QStringLiteral(";ordner.angelegt.tausch.x3=DC01|") + lehrer +
                                     QStringLiteral(";tauschfreigabe.x4=") + freigabe)
                                        .toLatin1();
            int gefunden = 0;
            for (QByteArray& z : zeilen)
                if (z.contains("CN=s01,")) {
                    z.chop(z.endsWith('\r') ? 1 : 0);
                    z += dazu + "\r";
                    ++gefunden;
                }
            QVERIFY(gefunden > 0);
            QVERIFY(j.open(QIODevice::WriteOnly | QIODevice::Truncate));
            j.write(zeilen.join('\n'));
            j.close();
        }
        // The test plays the run that wrote these lines.
        QCOMPARE(art == Lauf::Abgleich ? akteFuerAbgleich() : akteFuerVersetzung(), QString());
        d.rueckgaengig(art);
        QVERIFY(d.fs->ordnerExistiert(lehrer, kServer));
        QVERIFY(d.fs->ordnerExistiert(leer, kServer));
        QVERIFY(d.fs->freigabe(kServer, QStringLiteral("mueller$")).has_value());
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher,
                 qPrintable(abnahme::unterschied(vorher, nachher, QTest::currentDataTag())));
    }
};

QTEST_MAIN(TstSchuelerordnerschritt)
#include "tst_schuelerordnerschritt.moc"
