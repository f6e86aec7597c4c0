#pragma once
// The fault walk in three forms over the deletion calls of the embedded
// backends: the k-th changing call fails before it acts (the fault injection
// of the backends), acts and then reports failure (a lost reply), or the run
// stops there (the k-th call and every changing call after it fail, so a
// folder deletion leaves part of the folder). The directory and the file
// servers are wrapped so the two later forms reach every call the deletion
// makes; a walk checks that the clean run made no other kind of call.

#include "platform/adsi/eingebettet.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "platform/fileserver/eingebettet.h"

#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

namespace stoerform {

enum class Form { Vorher, AntwortVerloren, Abbruch };

inline const char* name(Form f)
{
    switch (f) {
    case Form::Vorher: return "scheitert vor dem Aufruf";
    case Form::AntwortVerloren: return "Antwort verloren";
    case Form::Abbruch: return "bricht ab";
    }
    return "";
}

struct Zustand {
    Form form = Form::Vorher;
    int ziel = 0; // the lost reply: the counted call whose reply is lost
    QString ausgeloest;
};

inline Zustand& zustand()
{
    static Zustand z;
    return z;
}

// The calls the wrappers below reach.
inline const QStringList& gedeckteAufrufe()
{
    // "anlegen": the deletion by an import log marks on the import's record what it took back.
    static const QStringList n = {QStringLiteral("loeschen"), QStringLiteral("dateiLoeschen"),
                                  QStringLiteral("ordnerLoeschen"), QStringLiteral("freigabeLoeschen"),
                                  QStringLiteral("anlegen")};
    return n;
}

// Before the call: true when the run has stopped (the stop form, after its call failed).
inline bool angehalten()
{
    return Fehlereinspeisung::aktiv() && zustand().form == Form::Abbruch &&
           !Fehlereinspeisung::ausgeloest().isEmpty();
}

// After the call: true when it was counted now and its reply is the one lost.
inline bool verloren(int vorher)
{
    Zustand& z = zustand();
    if (!Fehlereinspeisung::aktiv() || z.form != Form::AntwortVerloren || z.ziel <= 0)
        return false;
    const int jetzt = Fehlereinspeisung::gezaehlt();
    if (jetzt != vorher + 1 || jetzt != z.ziel)
        return false;
    z.ausgeloest = Fehlereinspeisung::aufrufe().value(jetzt - 1);
    return true;
}

class Verzeichnis : public AdsEingebettet {
public:
    AdsFehler loeschen(const QString& s, const QString& dn, bool mitInhalt) override
    {
        if (angehalten())
            return AdsFehlerMachen(AdsHr::ServerNichtErreichbar);
        const int vorher = Fehlereinspeisung::gezaehlt();
        const AdsFehler f = AdsEingebettet::loeschen(s, dn, mitInhalt);
        return verloren(vorher) ? AdsFehlerMachen(AdsHr::ServerNichtErreichbar) : f;
    }
    AdsFehler anlegen(const QString& s, const QString& dn, const AdsAttributliste& a) override
    {
        if (angehalten())
            return AdsFehlerMachen(AdsHr::ServerNichtErreichbar);
        const int vorher = Fehlereinspeisung::gezaehlt();
        const AdsFehler f = AdsEingebettet::anlegen(s, dn, a);
        return verloren(vorher) ? AdsFehlerMachen(AdsHr::ServerNichtErreichbar) : f;
    }
};

class Dateiserver : public EingebetteteDomaene {
public:
    using EingebetteteDomaene::EingebetteteDomaene;
    DateiErgebnis ordnerLoeschen(const QString& p, const QString& s, bool erzwingen) override
    {
        return datei([&] { return EingebetteteDomaene::ordnerLoeschen(p, s, erzwingen); });
    }
    DateiErgebnis dateiLoeschen(const QString& p, const QString& s, bool erzwingen) override
    {
        return datei([&] { return EingebetteteDomaene::dateiLoeschen(p, s, erzwingen); });
    }
    Freigabeergebnis freigabeLoeschen(const QString& server, const QString& n) override
    {
        if (angehalten())
            return Freigabefehler::NichtErreichbar;
        const int vorher = Fehlereinspeisung::gezaehlt();
        const Freigabeergebnis r = EingebetteteDomaene::freigabeLoeschen(server, n);
        return verloren(vorher) ? Freigabeergebnis(Freigabefehler::NichtErreichbar) : r;
    }

private:
    static DateiErgebnis datei(const std::function<DateiErgebnis()>& aufruf)
    {
        if (angehalten())
            return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
        const int vorher = Fehlereinspeisung::gezaehlt();
        const DateiErgebnis r = aufruf();
        return verloren(vorher) ? DateiErgebnis::fehler(VBFehler::PfadNichtGefunden) : r;
    }
};

// Arms call n in the form (n = 0 only counts).
inline void setzen(Form f, int n)
{
    zustand() = Zustand{f, f == Form::AntwortVerloren ? n : 0, {}};
    Fehlereinspeisung::setzen(f == Form::AntwortVerloren ? 0 : n, Fehlereinspeisung::Art::NichtErreichbar);
}

inline QString ausgeloest()
{
    return zustand().form == Form::AntwortVerloren ? zustand().ausgeloest : Fehlereinspeisung::ausgeloest();
}

inline void aus()
{
    Fehlereinspeisung::aus();
    zustand() = {};
}

// As aufrufweise::jederAufrufScheitert, in the form given: `vorbereiten`
// makes the state afresh (and installs the wrappers), `laufen` runs,
// `pruefen(aufruf)` checks what the run left. Every call of the clean run
// must be one the wrappers reach.
inline void jederAufruf(Form form, const std::function<void()>& vorbereiten,
                        const std::function<void()>& laufen,
                        const std::function<void(const QString&)>& pruefen, int mindestens = 3)
{
    vorbereiten();
    setzen(form, 0);
    laufen();
    const int anzahl = Fehlereinspeisung::gezaehlt();
    const QStringList aufrufe = Fehlereinspeisung::aufrufe();
    aus();
    QVERIFY2(anzahl >= mindestens, qPrintable(aufrufe.join(u'|')));
    for (const QString& a : aufrufe)
        QVERIFY2(gedeckteAufrufe().contains(a.section(u' ', 0, 0)), qPrintable(a));
    for (int n = 1; n <= anzahl; ++n) {
        vorbereiten();
        setzen(form, n);
        laufen();
        const QString aufruf = ausgeloest();
        aus();
        QVERIFY2(!aufruf.isEmpty(), qPrintable(QStringLiteral("Aufruf %1 nicht erreicht").arg(n)));
        pruefen(aufruf);
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace stoerform
