#include "directory/freigaben.h"

#include "core/debuglog.h"
#include "directory/erreichbarkeit.h"
#include "directory/ordnerschutz.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"

#include <QRegularExpression>

namespace {

// A folder path in one spelling for comparisons: "\" separators, no trailing
// "\" (except after a drive), lower case.
QString ordnerSchluessel(const QString& pfad)
{
    QString s = pfad.trimmed();
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (s.endsWith(QLatin1Char('\\')) && !s.endsWith(QLatin1String(":\\")) && s.size() > 1)
        s.chop(1);
    if (s.size() == 2 && s.at(1) == QLatin1Char(':'))
        s += QLatin1Char('\\');
    return s.toLower();
}

const QString kOhneRecht = QStringLiteral(": Freigaberecht für Jeder nicht gesetzt (");

} // namespace

bool FreigabeOhneRecht(const QString& ergebnis)
{
    return ergebnis.startsWith(QLatin1String("FEHLER! Freigabe ")) && ergebnis.contains(kOhneRecht);
}

QString FreigabeAnlegen(const std::optional<QString>& server, const std::optional<QString>& pfad,
                        const std::optional<QString>& name, const std::optional<QString>& zugriff,
                        const std::optional<QString>& beschreibung, std::optional<int>& maxBenutzer,
                        const std::optional<QString>& passwort, const std::optional<int>& typ,
                        std::optional<bool> vorhanden, Freigabenstand* stand)
{
    // Share-level passwords and security descriptors are not supported by the
    // file servers; the share rights are set below.
    Q_UNUSED(zugriff);
    Q_UNUSED(passwort);
    Dateiserver& ds = DateiserverAktiv();
    const QString rechner = server ? server->trimmed() : ds.lokalerRechner();
    Freigabe f;
    f.name = name.value_or(QString());
    f.pfad = pfad.value_or(QString());
    f.beschreibung = beschreibung.value_or(QString());
    f.typ = typ.value_or(0);
    // Everyone gets full share access; a new share starts with it.
    f.jeder = Recht::Vollzugriff;
    if (!maxBenutzer)
        maxBenutzer = -1;
    f.maxBenutzer = *maxBenutzer;

    // A share of that name before the call: one there afterwards is not
    // this call's. Without one, a failure is checked with the server, since
    // a lost reply can hide a share that was made.
    const bool vorher = vorhanden ? *vorhanden : FreigabeNachschlagen(rechner, f.name, stand).has_value();
    int rueckgabe = ds.freigabeAnlegen(rechner, f);
    if (!vorher && rueckgabe != Freigabefehler::Erfolg && rueckgabe != Freigabefehler::NameVergeben) {
        const auto da = ds.freigabe(rechner, f.name);
        if (da && ordnerSchluessel(da->pfad) == ordnerSchluessel(f.pfad)) {
            Debuglog(QStringLiteral("Freigabe ") + f.name + QStringLiteral(" auf ") + rechner +
                     QStringLiteral(": Fehler ") + QString::number(rueckgabe) +
                     QStringLiteral(" gemeldet, die Freigabe ist aber angelegt"));
            rueckgabe = Freigabefehler::Erfolg;
        }
    }
    if (rueckgabe == Freigabefehler::NameVergeben) {
        // The name may only be taken over when the share serves the same
        // folder; a share of another folder stays untouched. With a kept
        // listing it is judged on the server's listing read afresh.
        if (stand)
            stand->veraltet(rechner);
        const auto bestehend = stand ? FreigabeNachschlagen(rechner, f.name, stand) : ds.freigabe(rechner, f.name);
        if (IstSystemfreigabe(f.name)) {
            // The system's own shares (logon scripts, policies, drives) are never taken over.
            const QString text = QStringLiteral("FEHLER! Freigabename ") + f.name + QStringLiteral(" auf ") +
                                 rechner +
                                 QStringLiteral(" ist eine Systemfreigabe und wird nicht verändert!");
            Debuglog(text);
            return text;
        }
        if (!bestehend || ordnerSchluessel(bestehend->pfad) != ordnerSchluessel(f.pfad)) {
            const QString text = QStringLiteral("FEHLER! Freigabename ") + f.name + QStringLiteral(" auf ") +
                                 rechner + QStringLiteral(" ist bereits für den Ordner ") +
                                 (bestehend ? bestehend->pfad : QStringLiteral("?")) +
                                 QStringLiteral(" vergeben und kann nicht für ") + f.pfad +
                                 QStringLiteral(" verwendet werden!");
            Debuglog(text);
            return text;
        }
        const int geaendert = ds.freigabeAendern(
            rechner, f.name, beschreibung ? *beschreibung : bestehend->beschreibung, *maxBenutzer);
        if (geaendert != Freigabefehler::Erfolg) {
            const QString text = QStringLiteral("FEHLER! Freigabe ") + f.name + QStringLiteral(" auf ") +
                                 rechner +
                                 QStringLiteral(": Beschreibung und Benutzergrenze nicht übernommen (") +
                                 QString::number(geaendert) + QStringLiteral(")");
            Debuglog(text);
            return text;
        }
        if (stand) {
            Freigabe neu = *bestehend;
            neu.beschreibung = beschreibung ? *beschreibung : bestehend->beschreibung;
            neu.maxBenutzer = *maxBenutzer;
            stand->eintragen(rechner, neu);
        }
    }
    // A share kept or not made gets Everyone's full access all the same.
    RechteErgebnis rechte;
    if (rueckgabe != Freigabefehler::Erfolg) {
        RechteAuftrag jeder;
        jeder.aktion = RechteAktion::Hinzufuegen;
        jeder.trustee = Sid::Jeder;
        jeder.recht = Recht::Vollzugriff;
        rechte = ds.freigaberechteSetzen(rechner, f.name, jeder);
    }

    if (stand) {
        if (rueckgabe == Freigabefehler::Erfolg)
            stand->eintragen(rechner, f);
        else if (rueckgabe != Freigabefehler::NameVergeben)
            stand->veraltet(rechner); // what the server did is not known
    }
    if (rueckgabe == Freigabefehler::NichtErreichbar)
        return {};
    // A share without Everyone's access is not a finished share: an error.
    if ((rueckgabe == Freigabefehler::Erfolg || rueckgabe == Freigabefehler::NameVergeben) && !rechte.ok()) {
        const QString text = QStringLiteral("FEHLER! Freigabe ") + f.name + QStringLiteral(" auf ") +
                             rechner + kOhneRecht + rechte.text + QStringLiteral(")");
        Debuglog(text);
        return text;
    }
    if (rueckgabe == Freigabefehler::Erfolg)
        return QStringLiteral("OK");
    return QString::number(rueckgabe);
}

bool IstSystemfreigabe(const QString& name)
{
    static const QRegularExpression laufwerk(QStringLiteral("^[A-Za-z]\\$$"));
    const QString n = name.trimmed();
    for (const char* s : {"ADMIN$", "IPC$", "NETLOGON", "SYSVOL", "PRINT$"}) {
        if (n.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    }
    return laufwerk.match(n).hasMatch();
}

namespace {

int loeschenAmServer(const QString& name, const QString& server)
{
    const QString kopf = QStringLiteral("FEHLER! Share: ") + name + QStringLiteral(" auf ") + server;
    if (IstSystemfreigabe(name)) {
        Debuglog(kopf + QStringLiteral(" ist eine Systemfreigabe und wird nicht gelöscht!"));
        return Freigabefehler::ZugriffVerweigert;
    }
    Dateiserver& ds = DateiserverAktiv();
    if (!ds.serverErreichbar(server)) {
        Debuglog(kopf + QStringLiteral(" konnte nicht gelöscht werden! ") + QStringLiteral("(") +
                 QStringLiteral("Server nicht erreichbar") + QStringLiteral(")"));
        return -1;
    }
    const int rueckgabe = ds.freigabeLoeschen(server, name);
    if (rueckgabe == Freigabefehler::NichtGefunden)
        return -1;
    // A failure may hide a deletion whose reply was lost: the server tells.
    if (rueckgabe != Freigabefehler::Erfolg && rueckgabe != Freigabefehler::NichtErreichbar &&
        !ds.freigabe(server, name)) {
        Debuglog(QStringLiteral("Share: ") + name + QStringLiteral(" auf ") + server + QStringLiteral(": Fehler ") +
                 QString::number(rueckgabe) + QStringLiteral(" gemeldet, die Freigabe ist aber gelöscht"));
        return Freigabefehler::Erfolg;
    }
    if (rueckgabe == Freigabefehler::NichtErreichbar)
        return -1;
    return rueckgabe;
}

} // namespace

int FreigabeLoeschen(const QString& name, const QString& server, Freigabenstand* stand)
{
    const int r = loeschenAmServer(name, server);
    if (stand) {
        if (r == Freigabefehler::Erfolg)
            stand->austragen(server, name);
        else if (!IstSystemfreigabe(name))
            // Not found, refused or no answer: the listing is read afresh
            // before anything more is decided by it.
            stand->veraltet(server);
    }
    return r;
}

QString FreigabeLokalerPfad(const QString& name, const QString& server)
{
    const auto f = DateiserverAktiv().freigabe(server, name);
    if (!f) {
        Debuglog(QStringLiteral("FEHLER! Fehler beim Zugriff auf Freigabe ") + name +
                 QStringLiteral(" aufgetreten: "));
        return {};
    }
    return f->pfad;
}

QString FreigabePfad(const QString& name, const QString& domaene, const QString& server, bool* ok)
{
    // The domain only picks the directory's view of the server; the file
    // servers answer for their shares directly.
    Q_UNUSED(domaene);
    const auto f = DateiserverAktiv().freigabe(server, name);
    if (ok)
        *ok = f.has_value();
    return f ? f->pfad : QString();
}

int FreigabenLesen(const QString& server, bool versteckteMitzaehlen)
{
    if (RechnerOnline(server) != QLatin1String("online"))
        return 0;
    int anzahl = 0;
    for (const Freigabe& f : DateiserverAktiv().freigaben(server)) {
        if (versteckteMitzaehlen || !f.name.endsWith(QLatin1Char('$')))
            ++anzahl;
    }
    return anzahl;
}

int DruckerfreigabenLesen(const QString& server)
{
    if (RechnerOnline(server) != QLatin1String("online"))
        return 0;
    int anzahl = 0;
    for (const Drucker& d : DateiserverAktiv().drucker(server)) {
        if (!d.freigabename.isEmpty())
            ++anzahl;
    }
    return anzahl;
}
