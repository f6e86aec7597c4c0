/*
 * Wraps a Dateiserver and forwards calls to it until a chosen changing call brings the fault.
 * Changing calls run through rufen(), which numbers and logs them and then forwards, refuses or
 * ends. Calls that read from the server are not counted and only look at m_weg, which rufen() sets
 * and nothing clears. A test puts the wrapper in with abbruchEinsetzen(), runs the code, reads the
 * counters and calls abbruchEntfernen(). A run with Zaehlen yields the number n of changing calls,
 * and so the range 1 to n in which k can hit the same run.
 */
#pragma once
// The file servers as the fault walks' runs see them: counting each changing
// call, ending the process at the k-th, or gone from the k-th on.

#include "platform/adsi/fehlereinspeisung.h"
#include "platform/fileserver/dateiserver.h"
#include "support/aufrufweise.h"
#include "support/testdomaene.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <tuple>

// The file servers as the run sees them in the forms Ende and Weg: every
// changing call is counted (as the fault injection counts it); at the k-th
// the process ends (Ende), or from the k-th on the server does not answer
// (Weg). With k = 0 it only counts.
class Abbruchserver : public Dateiserver {
public:
    // Zaehlen forwards everything, whatever k is. Ende acts once, when the count equals k; Weg
    // acts from the k-th call on. The first changing call has number 1.
    enum class Art { Zaehlen, Ende, Weg };
    Abbruchserver(Dateiserver& innen, Art art, int k) : m_innen(innen), m_art(art), m_k(k) {}

    // Calls refused after the server has gone are counted too, so in the form Weg this can be
    // larger than k.
    int gezaehlt() const { return m_gezaehlt; }
    // One text per counted call, in order, made of method name and target; call number i stands at
    // index i - 1.
    QStringList aufrufe() const { return m_aufrufe; }
    // Empty as long as the k-th call has not come. A test can tell by this that k lay beyond the
    // end of the run.
    QString ausgeloest() const { return m_ausgeloest; }
    bool weg() const { return m_weg; }

    // Still answers when the server is gone, since the name of the computer the program runs on
    // does not depend on it.
    QString lokalerRechner() const override { return m_innen.lokalerRechner(); }
    bool serverErreichbar(const QString& server) override
    {
        // The flag is tested first, so a server that is gone is not asked at all. It then looks as
        // if folders and files did not exist.
        return !m_weg && m_innen.serverErreichbar(server);
    }
    bool ordnerExistiert(const QString& pfad, const QString& server) override
    {
        return !m_weg && m_innen.ordnerExistiert(pfad, server);
    }
    bool dateiExistiert(const QString& pfad, const QString& server) override
    {
        return !m_weg && m_innen.dateiExistiert(pfad, server);
    }
    DateiErgebnis ordnerPruefen(const QString& pfad, const QString& server) override
    {
        // Differs from the other reading calls: the error is PfadZugriffsfehler with a text of its
        // own, not the one from datei(). Code that tells "not there" from "no access" sees the
        // second here.
        return m_weg ? DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler, QStringLiteral("Server antwortet nicht"))
                     : m_innen.ordnerPruefen(pfad, server);
    }
    DateiErgebnis ordnerErstellen(const QString& pfad, const QString& server) override
    {
        // The real call is wrapped in a lambda, so rufen() can decide whether and when it happens.
        // Capturing by reference is enough, because the lambda runs before this method returns.
        return rufen(
            "ordnerErstellen", pfad, [&] { return m_innen.ordnerErstellen(pfad, server); }, datei);
    }
    DateiErgebnis ordnerLoeschen(const QString& pfad, const QString& server, bool erzwingen) override
    {
        return rufen(
            "ordnerLoeschen", pfad, [&] { return m_innen.ordnerLoeschen(pfad, server, erzwingen); }, datei);
    }
    DateiErgebnis dateiLoeschen(const QString& pfad, const QString& server, bool erzwingen) override
    {
        return rufen(
            "dateiLoeschen", pfad, [&] { return m_innen.dateiLoeschen(pfad, server, erzwingen); }, datei);
    }
    DateiErgebnis ordnerVerschieben(const QString& quelle, const QString& ziel,
                                    const QString& server) override
    {
        // The log names the source only. Two moves of one folder to different targets look the
        // same in aufrufe().
        return rufen(
            "ordnerVerschieben", quelle, [&] { return m_innen.ordnerVerschieben(quelle, ziel, server); },
            datei);
    }
    DateiErgebnis dateiUmbenennen(const QString& quelle, const QString& ziel, const QString& server) override
    {
        return rufen(
            "dateiUmbenennen", quelle, [&] { return m_innen.dateiUmbenennen(quelle, ziel, server); }, datei);
    }
    DateiErgebnis ordnerKopieren(const QString& quelle, const QString& ziel, const QString& server,
                                 bool ueberschreiben) override
    {
        return rufen(
            "ordnerKopieren", quelle,
            [&] { return m_innen.ordnerKopieren(quelle, ziel, server, ueberschreiben); }, datei);
    }
    DateiErgebnis dateiKopieren(const QString& quelle, const QString& ziel, const QString& server,
                                bool ueberschreiben) override
    {
        return rufen(
            "dateiKopieren", quelle,
            [&] { return m_innen.dateiKopieren(quelle, ziel, server, ueberschreiben); }, datei);
    }
    DateiErgebnis dateiSchreiben(const QString& pfad, const QByteArray& inhalt, const QString& server,
                                 bool anhaengen) override
    {
        // Each write counts as one changing call, whether it replaces or appends. A log written
        // line by line therefore moves the numbers of the calls after it.
        return rufen(
            "dateiSchreiben", pfad, [&] { return m_innen.dateiSchreiben(pfad, inhalt, server, anhaengen); },
            datei);
    }
    DateiErgebnis dateiLesen(const QString& pfad, QByteArray* inhalt, const QString& server) override
    {
        // When the server is gone, inhalt is left untouched, so callers must look at the result
        // before using the buffer.
        return m_weg ? datei() : m_innen.dateiLesen(pfad, inhalt, server);
    }
    qint64 groesse(const QString& pfad, const QString& server) override
    {
        // -1 keeps the failure apart from an empty file, whose size is 0.
        return m_weg ? -1 : m_innen.groesse(pfad, server);
    }
    QList<DateiEintrag> auflisten(const QString& pfad, const QString& server, DateiErgebnis* fehler) override
    {
        if (!m_weg)
            return m_innen.auflisten(pfad, server, fehler);
        // The pointer is optional. A caller that passes none cannot tell the empty list returned
        // here from an empty folder.
        if (fehler)
            *fehler = datei();
        return {};
    }
    int attributeLesen(const QString& pfad, const QString& server, DateiErgebnis* fehler) override
    {
        if (!m_weg)
            return m_innen.attributeLesen(pfad, server, fehler);
        // The 0 returned below could also be a valid set of attributes, so the failure shows only
        // in fehler.
        if (fehler)
            *fehler = datei();
        return 0;
    }
    DateiErgebnis attributeSetzen(const QString& pfad, int attribute, const QString& server) override
    {
        return rufen(
            "attributeSetzen", pfad, [&] { return m_innen.attributeSetzen(pfad, attribute, server); }, datei);
    }
    DateiErgebnis geaendertSetzen(const QString& pfad, const QDateTime& zeit, const QString& server) override
    {
        return rufen(
            "geaendertSetzen", pfad, [&] { return m_innen.geaendertSetzen(pfad, zeit, server); }, datei);
    }
    Freigabeergebnis freigabeAnlegen(const QString& server, const Freigabe& f) override
    {
        // Shares are logged by their name without the server, so calls for shares of the same name
        // on two servers give the same text.
        return rufen(
            "freigabeAnlegen", f.name, [&] { return m_innen.freigabeAnlegen(server, f); }, freigabeFehler);
    }
    Freigabeergebnis freigabeLoeschen(const QString& server, const QString& name) override
    {
        return rufen(
            "freigabeLoeschen", name, [&] { return m_innen.freigabeLoeschen(server, name); }, freigabeFehler);
    }
    Freigabeergebnis freigabeAendern(const QString& server, const QString& name, const QString& beschreibung,
                                     int maxBenutzer) override
    {
        return rufen(
            "freigabeAendern", name,
            [&] { return m_innen.freigabeAendern(server, name, beschreibung, maxBenutzer); }, freigabeFehler);
    }
    std::optional<Freigabe> freigabe(const QString& server, const QString& name) override
    {
        // There is no error parameter here: a share that does not exist and a server that is gone
        // both give nullopt.
        return m_weg ? std::nullopt : m_innen.freigabe(server, name);
    }
    QList<Freigabe> freigaben(const QString& server, bool* erreichbar) override
    {
        if (!m_weg)
            return m_innen.freigaben(server, erreichbar);
        // Tells the caller that the empty list means an outage and not a server without shares.
        if (erreichbar)
            *erreichbar = false;
        return {};
    }
    RechteErgebnis freigaberechteSetzen(const QString& server, const QString& name,
                                        const RechteAuftrag& a) override
    {
        return rufen(
            "freigaberechteSetzen", name, [&] { return m_innen.freigaberechteSetzen(server, name, a); },
            rechte);
    }
    QList<RechteEintrag> freigaberechte(const QString& server, const QString& name,
                                        RechteErgebnis* fehler) override
    {
        if (!m_weg)
            return m_innen.freigaberechte(server, name, fehler);
        // Rights have their own error type, so this uses rechte() where the file calls use
        // datei().
        if (fehler)
            *fehler = rechte();
        return {};
    }
    RechteErgebnis rechteSetzen(const QString& pfad, const RechteAuftrag& a, const QString& server) override
    {
        return rufen(
            "rechteSetzen", pfad, [&] { return m_innen.rechteSetzen(pfad, a, server); }, rechte);
    }
    RechteErgebnis rechteEntfernen(const QString& pfad, const QString& trustee, bool rekursiv,
                                   const QString& server) override
    {
        // Counts as one call however many folders lie below the path, since the recursion happens
        // inside the wrapped server.
        return rufen(
            "rechteEntfernen", pfad, [&] { return m_innen.rechteEntfernen(pfad, trustee, rekursiv, server); },
            rechte);
    }
    RechteErgebnis schutzSetzen(const QString& pfad, Schutz schutz, bool rekursiv,
                                const QString& server) override
    {
        return rufen(
            "schutzSetzen", pfad, [&] { return m_innen.schutzSetzen(pfad, schutz, rekursiv, server); },
            rechte);
    }
    RechteErgebnis kinderZuruecksetzen(const QString& pfad, const QString& server) override
    {
        return rufen(
            "kinderZuruecksetzen", pfad, [&] { return m_innen.kinderZuruecksetzen(pfad, server); }, rechte);
    }
    RechteErgebnis vererbungAuffrischen(const QString& pfad, const QString& server) override
    {
        return rufen(
            "vererbungAuffrischen", pfad, [&] { return m_innen.vererbungAuffrischen(pfad, server); }, rechte);
    }
    RechteErgebnis besitzerSetzen(const QString& pfad, const QString& trustee, bool rekursiv,
                                  const QString& server) override
    {
        return rufen(
            "besitzerSetzen", pfad, [&] { return m_innen.besitzerSetzen(pfad, trustee, rekursiv, server); },
            rechte);
    }
    Sicherheit rechteLesen(const QString& pfad, const QString& server, RechteErgebnis* fehler) override
    {
        if (!m_weg)
            return m_innen.rechteLesen(pfad, server, fehler);
        if (fehler)
            *fehler = rechte();
        return {};
    }
    VerschiebeErgebnis robocopy(const QString& quelle, const QString& ziel, const VerschiebeOptionen& o,
                                const QString& server) override
    {
        // A whole robocopy run is a single counted call. Its result is a type of its own, so the
        // error is built on the spot.
        return rufen(
            "robocopy", quelle, [&] { return m_innen.robocopy(quelle, ziel, o, server); },
            [] {
                VerschiebeErgebnis e;
                // Sets both the exit code and the text, so that callers looking at either of them
                // notice the failure.
                e.exitCode = Robocopy::Fatal;
                e.fehler = VBFehlertext(VBFehler::PfadNichtGefunden);
                return e;
            });
    }
    int laufendeVerschiebungenBeenden() override
    {
        // Neither counted nor logged, so stopping running moves does not shift the number k. With
        // the server gone it reports 0 stopped.
        return m_weg ? 0 : m_innen.laufendeVerschiebungenBeenden();
    }
    QuotaEinstellungen quotaEinstellungen(const QString& server, const QString& laufwerk,
                                          DateiErgebnis* fehler) override
    {
        if (!m_weg)
            return m_innen.quotaEinstellungen(server, laufwerk, fehler);
        // The settings returned below are just the defaults of the type; only fehler says that
        // they were not read.
        if (fehler)
            *fehler = datei();
        return {};
    }
    DateiErgebnis quotaEinstellungenSetzen(const QString& server, const QString& laufwerk,
                                           const QuotaEinstellungen& e) override
    {
        // Quota settings belong to a volume, so the log shows the drive; the calls for a single
        // entry show the account instead.
        return rufen(
            "quotaEinstellungenSetzen", laufwerk,
            [&] { return m_innen.quotaEinstellungenSetzen(server, laufwerk, e); }, datei);
    }
    std::optional<QuotaEintrag> quotaEintrag(const QString& server, const QString& laufwerk,
                                             const QString& trustee, DateiErgebnis* fehler) override
    {
        if (!m_weg)
            return m_innen.quotaEintrag(server, laufwerk, trustee, fehler);
        // An account without an entry may also give nullopt; the error set here tells the outage
        // apart from that.
        if (fehler)
            *fehler = datei();
        return std::nullopt;
    }
    DateiErgebnis quotaEintragAnlegen(const QString& server, const QString& laufwerk,
                                      const QString& trustee) override
    {
        // Creating an entry and setting its values are two counted calls. A k can therefore fall
        // between them and leave an entry that has not yet received its limit.
        return rufen(
            "quotaEintragAnlegen", trustee,
            [&] { return m_innen.quotaEintragAnlegen(server, laufwerk, trustee); }, datei);
    }
    DateiErgebnis quotaEintragSetzen(const QString& server, const QString& laufwerk, const QString& trustee,
                                     double limit, double warnung) override
    {
        return rufen(
            "quotaEintragSetzen", trustee,
            [&] { return m_innen.quotaEintragSetzen(server, laufwerk, trustee, limit, warnung); }, datei);
    }
    QList<QuotaEintrag> quotaEintraege(const QString& server, const QString& laufwerk,
                                       DateiErgebnis* fehler) override
    {
        if (!m_weg)
            return m_innen.quotaEintraege(server, laufwerk, fehler);
        if (fehler)
            *fehler = datei();
        return {};
    }
    QList<Laufwerk> laufwerke(const QString& server, bool* erreichbar) override
    {
        if (!m_weg)
            return m_innen.laufwerke(server, erreichbar);
        // Same rule as for the shares: the empty list alone does not show that the server is gone.
        if (erreichbar)
            *erreichbar = false;
        return {};
    }
    QList<Drucker> drucker(const QString& server, bool* erreichbar) override
    {
        if (!m_weg)
            return m_innen.drucker(server, erreichbar);
        if (erreichbar)
            *erreichbar = false;
        return {};
    }

private:
    // The errors of a server that does not answer.
    static DateiErgebnis datei() { return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden); }
    // The bare enum value is converted to the result type by the return.
    static Freigabeergebnis freigabeFehler() { return Freigabefehler::NichtErreichbar; }
    static RechteErgebnis rechte()
    {
        return {Rechtefehler::NetzwerkpfadNichtGefunden,
                QStringLiteral("Der Netzwerkpfad wurde nicht gefunden.")};
    }

    // Every changing call passes through here. ruf does the real call and fehler builds the answer
    // of a server that is gone; the return type is that of ruf, so the value from fehler must
    // convert to it. Example with k = 3: calls 1 and 2 are forwarded in both forms. In the form
    // Weg call 3 and all later ones are refused; in the form Ende call 3 runs in part and then
    // Prozessende is thrown.
    template <class Ruf, class Fehler>
    auto rufen(const char* name, const QString& ziel, Ruf&& ruf, Fehler&& fehler) -> decltype(ruf())
    {
        // Counts before anything is decided, so the numbers start at 1 and the k-th call itself is
        // already affected.
        ++m_gezaehlt;
        m_aufrufe << QString::fromLatin1(name) + u' ' + ziel;
        if (m_art == Art::Weg && m_gezaehlt >= m_k) {
            // The condition around this holds for all later calls too; the test for equality keeps
            // the k-th call from being overwritten by them.
            if (m_gezaehlt == m_k)
                m_ausgeloest = m_aufrufe.last();
            m_weg = true;
        }
        // Comes after m_weg is set, so the k-th call no longer reaches the wrapped server.
        if (m_weg)
            return fehler();
        // Equality and not "from k on": calls made after the end, for instance by a second run on
        // the same object, have higher numbers and are forwarded normally.
        if (m_art == Art::Ende && m_gezaehlt == m_k) {
            m_ausgeloest = m_aufrufe.last();
            // The call is cut off midway: a copy leaves half its files, a
            // move both folders; any other call acts. Then the process ends.
            Fehlereinspeisung::setzen(1, Fehlereinspeisung::Art::ZugriffVerweigert,
                                      Fehlereinspeisung::Form::Halb);
            // The result is dropped on purpose, because a process that has ended never sees it.
            // What counts is the state the call leaves on the server.
            std::ignore = ruf();
            // Must come before the throw, or the armed fault could hit a later call that has
            // nothing to do with this one.
            Fehlereinspeisung::aus();
            // The exception leaves the code under test in place of a real process end, so the test
            // has to catch it and can then look at what remains.
            throw Fehlereinspeisung::Prozessende{};
        }
        return ruf();
    }

    // Only a reference: the wrapped server has to live at least as long as this object.
    Dateiserver& m_innen;
    Art m_art;
    int m_k;
    int m_gezaehlt = 0;
    bool m_weg = false;
    QStringList m_aufrufe;
    QString m_ausgeloest;
};

// The file servers the run sees, counting; and back to the test domain's own.
inline std::shared_ptr<Abbruchserver> abbruchEinsetzen(TestDomaene& d, Abbruchserver::Art art, int k)
{
    // The caller shares ownership with the platform, so the counters can still be read after
    // abbruchEntfernen(). Calls through the object need d to be alive, since it refers to the file
    // servers of d.
    auto a = std::make_shared<Abbruchserver>(*d.fs, art, k);
    DateiserverSetzen(a);
    return a;
}
// Needed after each abbruchEinsetzen(), also when the run ended with Prozessende. Otherwise the
// checks that follow still go through the wrapper, and in the form Weg they would find no files at
// all.
inline void abbruchEntfernen(TestDomaene& d)
{
    // The platform keeps the test domain's file servers alive.
    DateiserverSetzen(std::shared_ptr<Dateiserver>(d.fs, [](Dateiserver*) {}));
}
