// The record a run keeps of itself in the directory, and the undo reading
// its file only when it matches that record: a genuine run's file is undone
// (also one whose last write was cut by a kill), while a file changed after
// the run (a line added for a pupil the run never touched, a line removed,
// the run's own line removed, the header changed, two files spliced), the
// other kind's file, last year's file put back and a file without any
// record are refused as a whole, before any change, with the reason.
// The record itself is also written and read on the Samba domain controller
// when the test script started one.
#include "hlp_abgleich.h"
#include "hlp_laufakte.h"
#include "hlp_schnappschuss.h"
#include "hlp_schuljahrabnahme.h"
#include "hlp_versetzungslauf.h"
#include "hlp_zweischueler.h"

#include "support/sambatest.h"

#include "core/ansi.h"
#include "core/eigenedatei.h"
#include "directory/suche.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungsjournal.h"
#include "schoolyear/versetzungslauf.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFile>

using namespace lauf;

namespace {

using zweischueler::kPlatte;

// s01 and s02 of 5a planned for 6a with homes and profiles; s09 of 5b, whom
// the run leaves alone.
struct Schule : zweischueler::Schule {
    QString s09;

    Schule() : zweischueler::Schule({}, {.versionen = {QStringLiteral(".V2")}})
    {
        s09 = userAnlegen(ouAnlegen(s.alt, QStringLiteral("5b")), QStringLiteral("s09"));
    }

    // The run; the comparison cancelled after its `abbrechenNach`-th pupil
    // when given.
    void laufen(Laufart art, int abbrechenNach = 0)
    {
        meldungen.antworten.clear();
        if (art == Laufart::Abgleich) {
            int n = 0;
            AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen,
                                       [&](Abgleichlauf& l, int slot, PlanEintrag& e, Schuelerbericht& b) {
                                           AbgleichSchuelerschritt_Versetzen(l, slot, e, b);
                                           if (++n == abbrechenNach)
                                               Modul.AbbruchGewuenscht = true;
                                       });
            Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
            QVERIFY(lauf.ausfuehren());
            Modul.AbbruchGewuenscht = false;
        } else {
            VersetzungAusfuehren();
        }
    }

    // The undo; the texts of its messages.
    QStringList rueckgaengig(Laufart art)
    {
        meldungen.antworten.clear();
        meldungen.gezeigt.clear();
        if (art == Laufart::Abgleich)
            AbgleichRueckgaengig();
        else
            VersetzungRueckgaengig();
        return meldungen.texte();
    }
};

QString pfadVon(Laufart art)
{
    return art == Laufart::Abgleich ? AbgleichlogPfad() : VersetzungsLogPfad();
}

Laufart andere(Laufart art)
{
    return art == Laufart::Abgleich ? Laufart::Versetzung : Laufart::Abgleich;
}

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's lines (its encoding kept aside) and back.
QStringList zeilenVon(const QByteArray& roh, bool* utf8 = nullptr)
{
    const bool u = roh.startsWith(Utf8Marke());
    if (utf8)
        *utf8 = u;
    QStringList z = (u ? QString::fromUtf8(roh.mid(3)) : AnsiDekodieren(roh)).split(QStringLiteral("\r\n"));
    while (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

QByteArray bytesVon(const QStringList& zeilen, bool utf8)
{
    const QString text = zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return utf8 ? Utf8Marke() + text.toUtf8() : AnsiKodieren(text);
}

// Replaces the undo file's content in place (its mode and owner stay).
bool ersetzen(const QString& pfad, const QByteArray& inhalt)
{
    return EigeneDateiSchreiben(pfad, inhalt).isEmpty();
}

// The run's own line: status "Lauf" (comparison) or the promotion's.
bool laufzeile(const QString& zeile)
{
    const QString status = zeile.section(u';', 12, 12);
    return status == AbgleichLaufZeile || status == VersetzungslaufStatus;
}

// A line of s01 rewritten for s09 (its real GUID), as if the run had moved
// it out of 5b.
QString fremdeZeile(Laufart art, const QByteArray& roh, const QString& s09Dn)
{
    const QString s09 = LdapPfad(s09Dn);
    if (art == Laufart::Abgleich) {
        const AbgleichlogDaten j = AbgleichlogLesen(roh);
        for (const AbgleichlogSatz& x : j.saetze) {
            if (x.eintrag.Loginname != u"s01")
                continue;
            PlanEintrag e = x.eintrag;
            e.ADsPath = s09;
            e.Loginname = QStringLiteral("s09");
            e.KlasseAlt = QStringLiteral("5b");
            e.OUAlt = LdapPfad(AdsDnEltern(s09Dn));
            AbgleichAltwerte alt = x.alt;
            alt.insert(AbgleichAltGuid, RueckgaengigGuid(s09));
            return AbgleichlogZeile(
                e, x.slot, AbgleichSchritteAusText(QStringLiteral("versetzt,attribute,gruppe")), alt);
        }
        return {};
    }
    const Rueckgaengigdaten r = RueckgaengiglogLesen(roh);
    for (qsizetype i = 0; i < r.eintraege.size(); ++i) {
        if (r.eintraege.at(i).Loginname != u"s01")
            continue;
        PlanEintrag e = r.eintraege.at(i);
        e.ADsPath = s09;
        e.Loginname = QStringLiteral("s09");
        e.KlasseAlt = QStringLiteral("5b");
        e.OUAlt = LdapPfad(AdsDnEltern(s09Dn));
        Versetzungsjournal j = r.journal.at(i);
        j.werte.insert(Journalwert::Guid, RueckgaengigGuid(s09));
        return VersetzungsjournalZeile(e, int(r.eintraege.size() + 1), j);
    }
    return {};
}

// The program folder copied to `ziel` (the domain stays where it is).
void ordnerKopieren(const QString& quelle, const QString& ziel)
{
    QDir().mkpath(ziel);
    QDirIterator it(quelle, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        const QString neu = ziel + QLatin1Char('/') + QDir(quelle).relativeFilePath(f.filePath());
        if (f.isDir())
            QDir().mkpath(neu);
        else
            QVERIFY(QFile::copy(f.filePath(), neu));
    }
}

// The record texts, to see that nothing changed them.
QStringList aktenTexte()
{
    QStringList t;
    for (const Laufakte& x : LaufaktenLesen())
        t << x.cn + u' ' + LaufakteText(x) + u' ' + LaufakteZeileText(x);
    return t;
}

} // namespace

class TstLaufakte : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_samba;
    QString m_programmpfad; // the test's own, while a twin works from another

private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        m_samba.reset();
        LaufakteRechnerVorgeben(QString());
        if (!m_programmpfad.isEmpty())
            Modul.Programmpfad = m_programmpfad;
        m_programmpfad.clear();
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        aufraeumen();
        Modul.AbbruchGewuenscht = false;
    }

    // The record's text and back; a text that is none is not taken.
    void text()
    {
        Laufakte a;
        a.art = Laufart::Versetzung;
        a.zustand = Laufzustand::Abgebrochen;
        a.digest = LaufakteDigest("x");
        a.fortsetzung = QStringLiteral("Versetzung 1234");
        a.rechner = QStringLiteral("ADMIN-PC");
        a.ordner = QStringLiteral("/opt/Schule; 100%");
        a.digestVorher = LaufakteDigest("w");
        a.nachtrag = "cn=x;5a;6a\r\n";
        a.umkodiert = true;
        Laufakte b;
        QVERIFY(LaufakteAusText(LaufakteText(a), b));
        QCOMPARE(LaufakteText(b), LaufakteText(a));
        QCOMPARE(b.ordner, a.ordner);
        QVERIFY(b.umkodiert);
        QVERIFY(LaufakteZeileAusText(LaufakteZeileText(a), b));
        QCOMPARE(b.nachtrag, a.nachtrag);
        // Computer and folder stand readable in the record.
        QVERIFY2(LaufakteText(a).contains(QStringLiteral("pc=ADMIN-PC;ordner=/opt/Schule%3B 100%25")),
                 qPrintable(LaufakteText(a)));
        QVERIFY(LaufakteText(a).size() < 1024);
        Laufakte c;
        QVERIFY(!LaufakteAusText(QStringLiteral("Schüler der 5a"), c));
        QVERIFY(!LaufakteAusText(QStringLiteral("art=Abgleich;zustand=offen;digest=123"), c));
    }

    // The genuine run and its undo: the file matches the record, the undo
    // gives back the state before the run and marks the record undone; the
    // run's start is the record's. A second undo changes nothing.
    void echt_data()
    {
        QTest::addColumn<int>("art");
        QTest::newRow("Abgleich") << int(Laufart::Abgleich);
        QTest::newRow("Versetzung") << int(Laufart::Versetzung);
    }
    void echt()
    {
        QFETCH(int, art);
        const Laufart a = Laufart(art);
        Schule d;
        const QStringList vorher = d.stand();
        d.laufen(a);
        const Laufakte akte = letzteAkte(a);
        QVERIFY(!akte.adsPath.isEmpty());
        QCOMPARE(akte.zustand, Laufzustand::Fertig);
        QCOMPARE(akte.digest, LaufakteDigest(lesen(pfadVon(a))));
        QVERIFY(akte.digestVorher.isEmpty());
        QVERIFY(akte.start.isValid());
        const QStringList t = d.rueckgaengig(a);
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher) + t.join(u'\n')));
        QCOMPARE(letzteAkte(a).zustand, Laufzustand::Rueckgaengig);
        const QStringList zweit = d.rueckgaengig(a);
        QVERIFY2(zweit.join(u'\n').contains(QStringLiteral("bereits")), qPrintable(zweit.join(u'\n')));
        QCOMPARE(d.stand(), vorher);
    }

    // The undo whose last write of the run's record is refused: everything
    // went back, but the record still names the run as the one to undo. The
    // closing message says so; the next undo finds the run taken back,
    // marks its record undone and changes nothing.
    void undoAkteNichtGeschrieben_data() { echt_data(); }
    void undoAkteNichtGeschrieben()
    {
        QFETCH(int, art);
        const Laufart a = Laufart(art);
        // The undo's last write of the record, counted in a twin.
        int k = 0;
        {
            Schule z;
            z.laufen(a);
            Fehlereinspeisung::setzen(0);
            z.rueckgaengig(a);
            const QStringList l = Fehlereinspeisung::aufrufe();
            Fehlereinspeisung::aus();
            for (int i = 0; i < l.size(); ++i)
                if (l.at(i).startsWith(QStringLiteral("aendern ")) &&
                    l.at(i).contains(QStringLiteral(",CN=Laeufe,")))
                    k = i + 1;
            aufraeumen();
        }
        QVERIFY(k > 0);
        Schule d;
        const QStringList vorher = d.stand();
        d.laufen(a);
        Fehlereinspeisung::setzen(k);
        const QString t = d.rueckgaengig(a).join(u'\n');
        const QString ausgeloest = Fehlereinspeisung::ausgeloest();
        Fehlereinspeisung::aus();
        QVERIFY2(ausgeloest.contains(QStringLiteral(",CN=Laeufe,")), qPrintable(ausgeloest));
        QVERIFY2(t.contains(QStringLiteral("Eintrag des Laufs im Verzeichnis nicht geschrieben")),
                 qPrintable(t));
        QCOMPARE(letzteAkte(a).zustand, Laufzustand::Fertig);
        QCOMPARE(d.stand(), vorher);
        const QString zweit = d.rueckgaengig(a).join(u'\n');
        QVERIFY2(zweit.contains(QStringLiteral("bereits")), qPrintable(zweit));
        QVERIFY2(!zweit.contains(QStringLiteral("Eintrag des Laufs")), qPrintable(zweit));
        QCOMPARE(letzteAkte(a).zustand, Laufzustand::Rueckgaengig);
        QCOMPARE(d.stand(), vorher);
    }

    // A run killed while it wrote: the record names the write in flight,
    // the file still holds what was before it. Its undo goes through.
    void getoetet_data() { echt_data(); }
    void getoetet()
    {
        QFETCH(int, art);
        const Laufart a = Laufart(art);
        Schule d;
        const QStringList vorher = d.stand();
        d.laufen(a);
        Laufakte akte = letzteAkte(a);
        akte.zustand = Laufzustand::Offen;
        akte.digestVorher = akte.digest;
        akte.digest = LaufakteDigest(lesen(pfadVon(a)) + "halb");
        QCOMPARE(LaufakteSpeichern(akte), QString());
        const QStringList t = d.rueckgaengig(a);
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher) + t.join(u'\n')));
    }

    // A line must be in the file before the next change only when it
    // announces what the file's line does not; an outcome may wait.
    void ankuendigung_data()
    {
        QTest::addColumn<unsigned>("begonnen");
        QTest::addColumn<unsigned>("schritte");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("schreiben");
        // The file's line: the move done, the path begun, home "alt".
        QTest::newRow("gleiche Zeile") << unsigned(VsHomepfad) << unsigned(VsHome) << "alt" << false;
        QTest::newRow("angekündigter Schritt erledigt") << 0u << unsigned(VsHome | VsHomepfad) << "alt" << false;
        QTest::newRow("angekündigter Schritt nicht gemacht") << 0u << unsigned(VsHome) << "alt" << false;
        QTest::newRow("neuer Schritt begonnen")
            << unsigned(VsHomepfad | VsFreigabe) << unsigned(VsHome) << "alt" << true;
        QTest::newRow("neuer Schritt erledigt") << 0u << unsigned(VsHome | VsFreigabeWeg) << "alt" << true;
        QTest::newRow("erledigter Schritt zurückgenommen") << unsigned(VsHomepfad) << 0u << "alt" << true;
        QTest::newRow("Wert geändert") << unsigned(VsHomepfad) << unsigned(VsHome) << "neu" << true;
    }
    void ankuendigung()
    {
        QFETCH(unsigned, begonnen);
        QFETCH(unsigned, schritte);
        QFETCH(QString, wert);
        QFETCH(bool, schreiben);
        Versetzungsjournal datei;
        datei.setzen(VsHome);
        datei.begonnen = VsHomepfad;
        datei.werte.insert(Journalwert::HomeVorher, QStringLiteral("alt"));
        Versetzungsjournal jetzt;
        jetzt.mitSchritten = true;
        jetzt.schritte = schritte;
        jetzt.begonnen = begonnen;
        jetzt.werte.insert(Journalwert::HomeVorher, wert);
        QCOMPARE(VersetzungsjournalKuendigtAn(jetzt, datei), schreiben);
        // A value the file lacks is announced too.
        jetzt.werte.insert(Journalwert::HomeNeu, QStringLiteral("x"));
        QVERIFY(VersetzungsjournalKuendigtAn(jetzt, datei));
    }

    // A pupil's lines go into the record in two writes: all its intents,
    // read before its first change, in one line (the account's with the
    // class group's, the home move's with its class folder, its path, the
    // old share's deletion and the share to make, every profile folder's
    // move with the profile's folders and path), its outcome in the other
    // (with the next pupil's intent, in both kinds of run; the last pupil's
    // in the file written whole at the end, not counted here); the run's line
    // goes with the pupil's. Counted are the record writes whose added
    // bytes name the pupil; s01, the first of its class, makes the class
    // folders, named in its intent as well.
    void schreibvorgaenge_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("s01");
        QTest::addColumn<int>("s02");
        QTest::newRow("Abgleich") << int(Laufart::Abgleich) << 2 << 1;
        QTest::newRow("Versetzung") << int(Laufart::Versetzung) << 2 << 1;
    }
    void schreibvorgaenge()
    {
        QFETCH(int, art);
        QFETCH(int, s01);
        QFETCH(int, s02);
        Schule d;
        QMap<QString, int> je;
        LaufakteSchreibbeobachterSetzen([&je](const QByteArray& nachtrag) {
            for (const char* login : {"s01", "s02"})
                if (nachtrag.contains(login))
                    ++je[QLatin1String(login)];
        });
        d.laufen(Laufart(art));
        LaufakteSchreibbeobachterSetzen({});
        QCOMPARE(letzteAkte(Laufart(art)).zustand, Laufzustand::Fertig);
        QCOMPARE(je.value(QStringLiteral("s01")), s01);
        QCOMPARE(je.value(QStringLiteral("s02")), s02);
    }

    // Each hostile file twin is refused as a whole with its reason: nothing
    // changes, the record stays as the run left it.
    void feindlich_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("grund");
        const QString veraendert = QStringLiteral("Die Datei wurde nach dem Lauf verändert.");
        for (const Laufart a : {Laufart::Abgleich, Laufart::Versetzung}) {
            const QByteArray n = LaufartText(a).toUtf8();
            // The run's file given to the other kind's undo.
            const QString fremdeArt = a == Laufart::Abgleich ? QStringLiteral("gehört zu einem Abgleich")
                                                             : QStringLiteral("gehört zu einer Versetzung");
            QTest::addRow("%s, Zeile eines seither geänderten Schülers", n.constData())
                << int(a) << "fremde Zeile" << veraendert;
            QTest::addRow("%s, Zeile entfernt", n.constData()) << int(a) << "Zeile entfernt" << veraendert;
            QTest::addRow("%s, Zeile des Laufs entfernt", n.constData())
                << int(a) << "Laufzeile entfernt" << veraendert;
            QTest::addRow("%s, Kopf geändert", n.constData()) << int(a) << "Kopf" << veraendert;
            QTest::addRow("%s, zwei Dateien gespleißt", n.constData()) << int(a) << "gespleißt" << veraendert;
            QTest::addRow("%s, Datei der anderen Art", n.constData()) << int(a) << "andere Art" << fremdeArt;
            QTest::addRow("%s, Datei des Vorjahres", n.constData())
                << int(a) << "Vorjahr" << QStringLiteral("bereits rückgängig gemacht");
            QTest::addRow("%s, ohne Eintrag", n.constData())
                << int(a) << "ohne Eintrag" << QStringLiteral("keinen Eintrag des Laufs");
        }
    }
    void feindlich()
    {
        QFETCH(int, art);
        QFETCH(QString, fall);
        QFETCH(QString, grund);
        Laufart a = Laufart(art);
        Schule d;
        QByteArray frueher; // the file of a run before, undone
        if (fall == u"gespleißt" || fall == u"Vorjahr") {
            d.laufen(a);
            d.rueckgaengig(a);
            frueher = lesen(pfadVon(a));
            QCOMPARE(letzteAkte(a).zustand, Laufzustand::Rueckgaengig);
        }
        d.laufen(a);
        // The pupil of 5b, changed since the run.
        AdsObjekt s09 = AdsBinden(LdapPfad(d.s09));
        s09.Put(QStringLiteral("telephoneNumber"), QStringLiteral("0123"));
        QVERIFY(s09.SetInfo());
        const QString pfad = pfadVon(a);
        bool utf8 = false;
        QStringList z = zeilenVon(lesen(pfad), &utf8);
        QVERIFY(z.size() > 3);
        QByteArray neu;
        if (fall == u"fremde Zeile") {
            const QString zeile = fremdeZeile(a, lesen(pfad), d.s09);
            QVERIFY(!zeile.isEmpty());
            neu = bytesVon(z << zeile, utf8);
        } else if (fall == u"Zeile entfernt") {
            qsizetype i = 1;
            while (i < z.size() && !z.at(i).contains(QStringLiteral(";s02;")))
                ++i;
            QVERIFY(i < z.size());
            z.removeAt(i);
            neu = bytesVon(z, utf8);
        } else if (fall == u"Laufzeile entfernt") {
            const qsizetype vorher = z.size();
            z.erase(std::remove_if(z.begin(), z.end(), laufzeile), z.end());
            QCOMPARE(z.size(), vorher - 1);
            neu = bytesVon(z, utf8);
        } else if (fall == u"Kopf") {
            z[0] = z.at(0) + QStringLiteral(";Extra");
            neu = bytesVon(z, utf8);
        } else if (fall == u"gespleißt") {
            const QStringList alt = zeilenVon(frueher);
            neu = bytesVon(z + alt.mid(1), utf8);
        } else if (fall == u"andere Art") {
            neu = lesen(pfad);
            a = andere(a);
        } else if (fall == u"Vorjahr") {
            neu = frueher;
        } else if (fall == u"ohne Eintrag") {
            neu = lesen(pfad);
            for (const Laufakte& x : LaufaktenLesen()) {
                AdsObjekt o = AdsBinden(x.adsPath);
                QVERIFY(o.DeleteObject());
            }
        }
        QVERIFY(ersetzen(pfadVon(a), neu));
        const QList<Laufakte> aktenVorher = LaufaktenLesen();
        const QStringList vorher = d.stand();
        const QStringList t = d.rueckgaengig(a);
        const QString alle = t.join(u'\n');
        QVERIFY2(alle.contains(grund), qPrintable(alle));
        QVERIFY2(alle.contains(QStringLiteral("Es wurde nichts rückgängig gemacht.")), qPrintable(alle));
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher)));
        const QList<Laufakte> aktenNachher = LaufaktenLesen();
        QCOMPARE(aktenNachher.size(), aktenVorher.size());
        for (qsizetype i = 0; i < aktenVorher.size(); ++i)
            QCOMPARE(LaufakteText(aktenNachher.at(i)), LaufakteText(aktenVorher.at(i)));
        QCOMPARE(lesen(pfadVon(a)), neu);
    }

    // A write in flight names its bytes in the record before the file gets
    // them: a file cut back by that write is taken with them (the undo
    // reaches that line), also when the text moved over to UTF-8 with it.
    void schreibenImFlug_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::newRow("angehängt") << QStringLiteral("s01;5a;6a");
        QTest::newRow("umkodiert") << QStringLiteral("s01;5a;6a;Žofie");
    }
    void schreibenImFlug()
    {
        QFETCH(QString, zeile);
        TestDomaene d;
        const QString pfad = ProgrammUnterpfad(QStringLiteral("flug.txt"));
        Laufjournaldatei j;
        QCOMPARE(j.beginnen(Laufart::Abgleich, pfad), QString());
        QCOMPARE(j.zeileAnhaengen(QStringLiteral("ADsPath;Loginname")), QString());
        const QByteArray vorher = lesen(pfad);
        QCOMPARE(j.zeileAnhaengen(zeile), QString());
        const QByteArray voll = lesen(pfad);
        // The kill came after the record's write, before the file's.
        QVERIFY(ersetzen(pfad, vorher));
        const Laufpruefung p = Laufpruefen(Laufart::Abgleich, vorher, pfad);
        QVERIFY2(p.ok, qPrintable(p.grund));
        QVERIFY(p.ergaenzt);
        QCOMPARE(p.dateien.constFirst(), voll);
        // The undo's first write puts the line back in the file first.
        Laufjournaldatei u;
        u.uebernehmen(p.kette.constFirst(), pfad, p.dateien.constFirst(), p.ergaenzt);
        QCOMPARE(u.zeileAnhaengen(QStringLiteral("Marke")), QString());
        QVERIFY(lesen(pfad).startsWith(voll));
        QVERIFY(Laufpruefen(Laufart::Abgleich, lesen(pfad), pfad).ok);
        // A record whose bytes in flight do not give its digest matches nothing.
        Laufakte a = p.kette.constFirst();
        a.digestVorher = LaufakteDigest(vorher);
        a.digest = LaufakteDigest(voll);
        a.nachtrag = "fremd\r\n";
        a.umkodiert = false;
        QCOMPARE(LaufakteSpeichern(a), QString());
        QVERIFY(!Laufpruefen(Laufart::Abgleich, vorher, pfad).ok);
    }

    // The undo of the school's own runs from wherever it works, beside the
    // hostile files: every legitimate twin gives back the state before the
    // runs, every hostile one changes nothing and says why.
    void zwillinge_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("fall");
        for (const Laufart a : {Laufart::Abgleich, Laufart::Versetzung}) {
            const QByteArray n = LaufartText(a).toUtf8();
            for (const char* f : {"kopierter Programmordner", "anderer Pfad zum Ordner", "zweiter PC",
                                  "letzte Zeile abgeschnitten", "leerer Lauf wieder eingespielt"})
                QTest::addRow("%s, %s", n.constData(), f) << int(a) << QString::fromUtf8(f);
        }
        QTest::newRow("Abgleich, dann Versetzung, rückwärts") << int(Laufart::Abgleich) << "in Ordnung";
        QTest::newRow("Abgleich vor der Versetzung") << int(Laufart::Abgleich) << "außer der Reihe";
        QTest::newRow("Versetzung, dann Abgleich, rückwärts") << int(Laufart::Versetzung) << "in Ordnung";
        QTest::newRow("Versetzung vor dem Abgleich") << int(Laufart::Versetzung) << "außer der Reihe";
    }
    void zwillinge()
    {
        QFETCH(int, art);
        QFETCH(QString, fall);
        const Laufart a = Laufart(art);
        Schule d;
        const QStringList vorher = d.stand();
        const QString pfad = pfadVon(a);
        auto zurueck = [&](Laufart k) {
            const QStringList t = d.rueckgaengig(k);
            const QStringList nachher = d.stand();
            QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher) + t.join(u'\n')));
        };
        if (fall == u"in Ordnung" || fall == u"außer der Reihe") {
            // The run of `a` moves s01, the run of the other kind after it s02.
            const Laufart b = andere(a);
            const auto plan = Modul.PlanEintraege;
            auto nurImPlan = [&](const QString& login) {
                QList<PlanEintrag> nur;
                for (const PlanEintrag& e : plan)
                    if (e.Loginname == login)
                        nur << e;
                PlanEintraegeSetzen(nur);
                Modul.PlanAnzahl = qint16(nur.size());
            };
            nurImPlan(QStringLiteral("s01"));
            d.laufen(a);
            nurImPlan(QStringLiteral("s02"));
            d.laufen(b);
            QCOMPARE(letzteAkte(b).zustand, Laufzustand::Fertig);
            if (fall == u"außer der Reihe") {
                const QStringList stand = d.stand();
                const QStringList akten = aktenTexte();
                const QString alle = d.rueckgaengig(a).join(u'\n');
                QVERIFY2(alle.contains((b == Laufart::Versetzung
                                            ? QStringLiteral("Zuerst ist die spätere Versetzung vom ")
                                            : QStringLiteral("Zuerst ist der spätere Abgleich vom ")) +
                                       LaufakteStarttext(letzteAkte(b)) +
                                       QStringLiteral(" rückgängig zu machen.")),
                         qPrintable(alle));
                QVERIFY2(alle.contains(QStringLiteral("Es wurde nichts rückgängig gemacht.")), qPrintable(alle));
                const QStringList nachher = d.stand();
                QVERIFY2(nachher == stand, qPrintable(abnahme::unterschied(stand, nachher)));
                QCOMPARE(aktenTexte(), akten);
            }
            QVERIFY(d.rueckgaengig(b).join(u'\n').contains(QStringLiteral("rückversetzt")));
            zurueck(a);
            return;
        }
        d.laufen(a);
        const QByteArray echt = lesen(pfad);
        const QString ordner = LaufakteOrdner();
        if (fall == u"kopierter Programmordner" || fall == u"anderer Pfad zum Ordner") {
            m_programmpfad = Modul.Programmpfad;
            // The copy beside the folder; the other path through a link to
            // the folder above it.
            const QString oben = QFileInfo(ordner).absolutePath();
            const QString neu = ordner + (fall.startsWith(u'k') ? QStringLiteral("-kopie") : QStringLiteral("-link"));
            if (fall.startsWith(u'k'))
                ordnerKopieren(ordner, neu);
            else
                QVERIFY(QFile::link(oben, neu));
            Modul.Programmpfad =
                (fall.startsWith(u'k') ? neu : neu + u'/' + QFileInfo(ordner).fileName()) + u'/';
            const QStringList t = d.rueckgaengig(a);
            const QString frage = t.value(1);
            QVERIFY2(frage.contains(QStringLiteral("Usern wirklich")), qPrintable(t.join(u'\n')));
            // The copy names the run's own folder; the same folder reached
            // by another path is this one.
            QCOMPARE(frage.contains(QStringLiteral("Programmordner ") + QDir::toNativeSeparators(ordner)),
                     fall.startsWith(u'k'));
            const QStringList nachher = d.stand();
            QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher) + t.join(u'\n')));
            QCOMPARE(letzteAkte(a).zustand, Laufzustand::Rueckgaengig);
            Modul.Programmpfad = m_programmpfad;
            if (fall.startsWith(u'k'))
                QVERIFY(QDir(neu).removeRecursively());
            else
                QVERIFY(QFile::remove(neu));
        } else if (fall == u"zweiter PC") {
            const QString hier = LaufakteRechner();
            LaufakteRechnerVorgeben(QStringLiteral("ADMIN-PC2"));
            const QStringList t = d.rueckgaengig(a);
            QVERIFY2(t.value(1).contains(QStringLiteral("\r\n\r\nLauf vom ") + LaufakteStarttext(letzteAkte(a)) +
                                         QStringLiteral(" auf PC ") + hier + QStringLiteral(", Programmordner ") +
                                         QDir::toNativeSeparators(ordner)),
                     qPrintable(t.value(1)));
            const QStringList nachher = d.stand();
            QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher) + t.join(u'\n')));
        } else if (fall == u"letzte Zeile abgeschnitten") {
            // Killed after the record named the last line, before the file
            // got it: the undo takes back that line's step as well.
            // The line in flight: the comparison's last (a class folder it
            // made), the promotion's last pupil's (its closing line never came).
            QByteArray datei = echt;
            qsizetype ende = echt.lastIndexOf("\r\n", echt.size() - 3) + 2;
            if (a == Laufart::Versetzung) {
                ende = echt.lastIndexOf("\r\n", echt.indexOf(";s02;")) + 2;
                datei = echt.left(echt.indexOf("\r\n", ende) + 2);
            }
            Laufakte akte = letzteAkte(a);
            akte.zustand = Laufzustand::Offen;
            akte.digest = LaufakteDigest(datei);
            akte.digestVorher = LaufakteDigest(datei.left(ende));
            akte.nachtrag = datei.mid(ende);
            QCOMPARE(LaufakteSpeichern(akte), QString());
            QVERIFY(ersetzen(pfad, datei.left(ende)));
            zurueck(a);
            QCOMPARE(letzteAkte(a).zustand, Laufzustand::Rueckgaengig);
        } else if (fall == u"leerer Lauf wieder eingespielt") {
            // A later run that changed nothing; its file, copied while it
            // stood, put back after the genuine one came back.
            const QByteArray leer = echt.left(echt.indexOf("\r\n") + 2);
            QVERIFY(ersetzen(pfad, leer));
            QCOMPARE(akteFuerDatei(a, pfad, Laufzustand::Leer), QString());
            const QStringList stand = d.stand();
            const QStringList akten = aktenTexte();
            const QString alle = d.rueckgaengig(a).join(u'\n');
            QVERIFY2(alle.contains(QStringLiteral("hat nichts geändert")), qPrintable(alle));
            QVERIFY2(alle.contains(QStringLiteral("Es wurde nichts rückgängig gemacht.")), qPrintable(alle));
            QCOMPARE(d.stand(), stand);
            QCOMPARE(aktenTexte(), akten);
            // The genuine last run's file still undoes.
            QVERIFY(ersetzen(pfad, echt));
            zurueck(a);
        }
    }

    // The comparison's question counts pupils: a run cut off and made
    // again names each pupil once, though both files name it.
    void frageZaehltSchueler()
    {
        Schule d;
        d.laufen(Laufart::Abgleich, 1);
        QCOMPARE(letzteAkte(Laufart::Abgleich).zustand, Laufzustand::Abgebrochen);
        d.laufen(Laufart::Abgleich);
        const QStringList t = d.rueckgaengig(Laufart::Abgleich);
        QCOMPARE(t.value(1), QStringLiteral("Den bereits ausgeführten Abgleich von 2 Usern wirklich wieder "
                                            "rückgängig machen?"));
    }

    // The record on the Samba domain controller: made below the program's
    // own container, its start by the DC's clock, its text read back; a file
    // matches it by its digest only, and a file of the other kind is named so.
    void samba()
    {
        SAMBA_EINRICHTEN(m_samba);
        Laufakte a;
        QCOMPARE(LaufakteAnlegen(Laufart::Versetzung, {}, a), QString());
        m_samba->aufraeumen << AdsPfadZerlegen(a.adsPath).dn;
        QVERIFY(a.adsPath.contains(QStringLiteral("CN=Laeufe,CN=Kavrilon,CN=Program Data,"),
                                   Qt::CaseInsensitive));
        QVERIFY(a.start.isValid());
        const QDateTime jetzt =
            AdsBinden(QStringLiteral("LDAP://RootDSE")).Get(QStringLiteral("currentTime")).toDateTime();
        QVERIFY2(qAbs(a.start.secsTo(jetzt)) < 600, qPrintable(a.start.toString(Qt::ISODate)));
        const QByteArray datei = "ADsPath;Loginname\r\n";
        a.digest = LaufakteDigest(datei);
        a.zustand = Laufzustand::Fertig;
        QCOMPARE(LaufakteSpeichern(a), QString());
        const Laufakte gelesen = letzteAkte(Laufart::Versetzung);
        QCOMPARE(gelesen.cn, a.cn);
        QCOMPARE(LaufakteText(gelesen), LaufakteText(a));
        QCOMPARE(gelesen.start, a.start);
        const QString pfad = ProgrammUnterpfad(QStringLiteral("undo.txt"));
        QVERIFY(Laufpruefen(Laufart::Versetzung, datei, pfad).ok);
        const Laufpruefung geaendert = Laufpruefen(Laufart::Versetzung, datei + "x\r\n", pfad);
        QVERIFY(!geaendert.ok);
        QCOMPARE(geaendert.grund, QStringLiteral("Die Datei wurde nach dem Lauf verändert."));
        const Laufpruefung andere = Laufpruefen(Laufart::Abgleich, datei, pfad);
        QVERIFY(!andere.ok);
        QVERIFY2(andere.grund.contains(QStringLiteral("gehört zu einer Versetzung")),
                 qPrintable(andere.grund));
    }
};

QTEST_MAIN(TstLaufakte)
#include "tst_laufakte.moc"
