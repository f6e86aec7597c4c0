#pragma once
// The embedded domain's file servers, which do not answer for folders whose
// paths end with one of the given parts (case-insensitive): `pruefen` the
// existence check (ordnerExistiert says no, ordnerPruefen gives the reason),
// `listen` the listing (empty, with the reason), while `aktiv` is set (a
// server may fall silent only later). Every other call answers as before.
// While an OrdnerpruefungsfehlerAktiv lives, the program sees these in place
// of the test domain's file servers (the same domain folder).
// NichtPruefbarZeilen builds the tables that put each such folder beside its
// answered twin; NichtPruefbarZeileLesen reads a row of them and makes its
// folder when it is there before.

#include "platform/fileserver/eingebettet.h"
#include "support/gelingt.h"

#include <QStringList>
#include <QTest>
#include <memory>

class Ordnerpruefungsfehler : public EingebetteteDomaene {
public:
    Ordnerpruefungsfehler(const QString& ordner, const QStringList& pruefen, const QStringList& listen = {})
        : EingebetteteDomaene(ordner), m_pruefen(pruefen), m_listen(listen)
    {
    }
    int gefragt = 0;   // the checks that failed
    bool aktiv = true; // the checks and listings of those paths fail

    bool ordnerExistiert(const QString& pfad, const QString& server = {}) override
    {
        return !betroffen(pfad, m_pruefen) && EingebetteteDomaene::ordnerExistiert(pfad, server);
    }
    DateiErgebnis ordnerPruefen(const QString& pfad, const QString& server = {}) override
    {
        if (betroffen(pfad, m_pruefen))
            return stumm();
        return EingebetteteDomaene::ordnerPruefen(pfad, server);
    }
    QList<DateiEintrag> auflisten(const QString& pfad, const QString& server = {},
                                  DateiErgebnis* fehler = nullptr) override
    {
        if (!betroffen(pfad, m_listen))
            return EingebetteteDomaene::auflisten(pfad, server, fehler);
        if (fehler)
            *fehler = stumm();
        return {};
    }

private:
    static DateiErgebnis stumm()
    {
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler,
                                     QStringLiteral("Server antwortet nicht (Zeitüberschreitung)"));
    }
    bool betroffen(const QString& pfad, const QStringList& enden)
    {
        if (!aktiv)
            return false;
        QString p = QString(pfad).replace(u'/', u'\\');
        while (p.endsWith(u'\\'))
            p.chop(1);
        for (const QString& e : enden)
            if (p.endsWith(e, Qt::CaseInsensitive)) {
                ++gefragt;
                return true;
            }
        return false;
    }
    QStringList m_pruefen, m_listen;
};

class OrdnerpruefungsfehlerAktiv {
public:
    OrdnerpruefungsfehlerAktiv(EingebetteteDomaene& innen, const QStringList& pruefen,
                               const QStringList& listen = {})
        : fs(std::make_shared<Ordnerpruefungsfehler>(innen.domaenenOrdner(), pruefen, listen)), m_innen(innen)
    {
        DateiserverSetzen(fs);
    }
    // A server of a derived kind (with faults of its own) in their place.
    OrdnerpruefungsfehlerAktiv(EingebetteteDomaene& innen, std::shared_ptr<Ordnerpruefungsfehler> server)
        : fs(std::move(server)), m_innen(innen)
    {
        DateiserverSetzen(fs);
    }
    // The platform keeps the test domain's own file servers alive.
    ~OrdnerpruefungsfehlerAktiv()
    {
        DateiserverSetzen(std::shared_ptr<Dateiserver>(&m_innen, [](Dateiserver*) {}));
    }
    OrdnerpruefungsfehlerAktiv(const OrdnerpruefungsfehlerAktiv&) = delete;
    OrdnerpruefungsfehlerAktiv& operator=(const OrdnerpruefungsfehlerAktiv&) = delete;
    std::shared_ptr<Ordnerpruefungsfehler> fs;

private:
    EingebetteteDomaene& m_innen;
};

// One folder of a table whose checks the server leaves unanswered: `ordner`
// the part of its path below the test's base, `vorher` there (empty) before.
struct NichtPruefbarFall {
    const char* name;
    QString ordner;
    bool vorher;
};

// The columns ordner, vorher and stumm, and for each case two rows: the
// server answers ("<name>, Server antwortet") and it does not ("<name>,
// antwortet nicht").
inline void NichtPruefbarZeilen(const QList<NichtPruefbarFall>& faelle)
{
    QTest::addColumn<QString>("ordner");
    QTest::addColumn<bool>("vorher");
    QTest::addColumn<bool>("stumm");
    for (const NichtPruefbarFall& f : faelle)
        for (const bool stumm : {false, true})
            QTest::addRow("%s, %s", f.name, stumm ? "antwortet nicht" : "Server antwortet")
                << f.ordner << f.vorher << stumm;
}

// The cases of a user's home below a class folder: the home there before or
// not yet there, and the class folder.
inline QList<NichtPruefbarFall> HomeNichtPruefbarFaelle(const QString& klasse, const QString& login)
{
    return {{"Home vorhanden", klasse + u'\\' + login, true},
            {"Home neu", klasse + u'\\' + login, false},
            {"Klassenordner", klasse, true}};
}

// The current row of a NichtPruefbarZeilen table: its folder `ordner` below
// `wurzel` (a path ending in a backslash) as `lokal`; when the row says
// `vorher`, that folder and each of its parents below `wurzel` are made on
// `server` first.
struct NichtPruefbarZeile {
    QString ordner, lokal;
    bool vorher = false, stumm = false;
};
inline NichtPruefbarZeile NichtPruefbarZeileLesen(Dateiserver& fs, const QString& wurzel,
                                                  const QString& server = {})
{
    QFETCH(QString, ordner);
    QFETCH(bool, vorher);
    QFETCH(bool, stumm);
    QString o = wurzel.chopped(1);
    if (vorher)
        for (const QString& teil : ordner.split(u'\\')) {
            o += u'\\' + teil;
            ORDNER_DA(fs.ordnerErstellen(o, server));
        }
    return {ordner, wurzel + ordner, vorher, stumm};
}
