// The account of one row: its values, its container, its names, whether it
// exists, the policy for existing accounts, the creation, and the one commit
// after the attributes.
#include "import/importlauf.h"

#include "app/frmProtokoll.h"
#include "app/protokollrollen.h"
#include "core/debuglog.h"
#include "core/loginname.h"
#include "core/meldung.h"
#include "core/platzhalter.h"
#include "core/state.h"
#include "directory/rechte.h"
#include "directory/suche.h"
#include "import/abbruchvermerk.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/klassenregeln.h"
#include "platform/adsi/adsnamen.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidgetItem>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString relativerName(const QString& login)
{
    return QStringLiteral("CN=") + AdsDnEscapen(login);
}

// Accounts announced in the run's record in one write: the one about to be
// added and those of the next chosen rows, as far as they are known and the
// part holds them with the GUIDs that wait (about 40 in the first part, 10
// in the later ones).
constexpr int kAnsagegruppe = 48;

QString keinFreierLogin(const QString& login)
{
    return QStringLiteral("Kein freier Loginname mit laufender Nummer für \"") + login +
           QStringLiteral("\" gefunden!");
}

// The directory's clock (its root entry's currentTime) at the server of the
// container `c`; invalid when it gives none.
QDateTime verzeichniszeit(const AdsPfad& c)
{
    AdsObjekt r = AdsBinden(AdsLdapPfad(c.server, QStringLiteral("RootDSE")));
    const QDateTime t = r.gueltig() ? r.Get(QStringLiteral("currentTime")).toDateTime() : QDateTime();
    r.FehlerLoeschen();
    AdsFehlerLoeschen();
    return t.isValid() ? t.toUTC() : QDateTime();
}

// Whether `angelegt` (whenCreated) is not before `vorher`; a whenCreated in
// whole seconds is held against `vorher` cut to its second.
bool nichtVor(const QDateTime& angelegt, const QDateTime& vorher)
{
    if (!angelegt.isValid() || !vorher.isValid())
        return false;
    const QDateTime v = angelegt.time().msec() == 0
                            ? QDateTime::fromSecsSinceEpoch(vorher.toSecsSinceEpoch(), Qt::UTC)
                            : vorher;
    return angelegt.toUTC() >= v;
}

} // namespace

// ---------------------------------------------------------------- the login's account

bool Importlauf::domaeneFinden()
{
    // The domain is looked up once for the run.
    if (m_domaenenPfad.isEmpty()) {
        AdsObjekt rootDse = AdsBinden(QStringLiteral("LDAP://rootDSE"));
        const QString nc =
            rootDse.gueltig() ? rootDse.Get(QStringLiteral("defaultNamingContext")).toString() : QString();
        AdsObjekt domaene = nc.isEmpty() ? AdsObjekt() : AdsBinden(QStringLiteral("LDAP://") + nc);
        if (!domaene.gueltig())
            return false;
        m_domaenenPfad = domaene.ADsPath();
    }
    return true;
}

void Importlauf::loginsVorablesen()
{
    m_loginsGefragt.clear();
    m_loginsVorhanden.clear();
    if (!domaeneFinden())
        return;
    const auto& daten = Modul.ImportDaten;
    const int anzahl = std::min<int>(Modul.UserAuswahlAnzahl, int(daten.size()));
    QStringList logins;
    QSet<QString> drin;
    for (int i = 1; i <= anzahl; ++i) {
        if (!daten.at(i - 1).Importieren)
            continue;
        for (const QString& l : {LoginDerZeile(i), daten.at(i - 1).Login})
            if (!l.isEmpty() && LoginnameFehler(l).isEmpty() && !drin.contains(l.toLower())) {
                drin.insert(l.toLower());
                logins << l;
            }
    }
    // A few dozen logins per search.
    constexpr qsizetype kJeSuche = 50;
    QSet<QString> gefragt, vorhanden;
    for (qsizetype ab = 0; ab < logins.size(); ab += kJeSuche) {
        QString oder;
        for (const QString& l : logins.mid(ab, kJeSuche))
            oder += QStringLiteral("(SAMAccountName=") + FilterwertEscapen(l, false) + u')';
        const AdsErgebnis e = AdsSuchen(u'<' + m_domaenenPfad +
                                        QStringLiteral(">;(&(objectCategory=person)(objectClass=user)(|") + oder +
                                        QStringLiteral("));sAMAccountName;subTree"));
        if (!e.ok()) {
            // Each login is then looked up on its own, as the row comes.
            AdsFehlerLoeschen();
            return;
        }
        for (const AdsDatensatz& d : e.datensaetze)
            vorhanden.insert(d.text(QStringLiteral("sAMAccountName")).toLower());
        for (const QString& l : logins.mid(ab, kJeSuche))
            gefragt.insert(l.toLower());
    }
    m_loginsGefragt = gefragt;
    m_loginsVorhanden = vorhanden;
}

QString Importlauf::loginPfad(const QString& login)
{
    if (!domaeneFinden())
        return UserADsPath(login);
    // A login the run's first look found on no account, and no row of the
    // run has made since, is free; any other is looked up on its own.
    const QString schluessel = login.toLower();
    if (m_loginsGefragt.contains(schluessel) && !m_loginsVorhanden.contains(schluessel))
        return {};
    const QString filter = QStringLiteral("(&(objectCategory=person)(objectClass=user)(SAMAccountName=") +
                           FilterwertEscapen(login, false) + QStringLiteral("))");
    const AdsErgebnis e =
        AdsSuchen(u'<' + m_domaenenPfad + QStringLiteral(">;") + filter + QStringLiteral(";adsPath;subTree"));
    if (!e.ok() || e.datensaetze.isEmpty())
        return {};
    return e.datensaetze.constFirst().text(QStringLiteral("adsPath"));
}

bool Importlauf::loginVergeben(const QString& login)
{
    return !LoginnameFehler(login).isEmpty() || !loginPfad(login).isEmpty();
}

QString Importlauf::containerDerZeile(int zeile) const
{
    const QString ou = Zeilenwert(zeile, 7);
    const QString basis = ou.isEmpty() ? Einstellungen.txtContainer->text() : ou;
    if (!Modul.KlassenOUAnlegen)
        return basis;
    const QString klasse = Zeilenwert(zeile, 6).trimmed();
    const AdsPfad b = AdsPfadZerlegen(basis.trimmed());
    return b.art == AdsPfad::LdapObjekt && !klasse.isEmpty()
               ? AdsLdapPfad(b.server, QStringLiteral("OU=") + AdsDnEscapen(klasse) + u',' + b.dn)
               : QString();
}

QString Importlauf::personDerZeile(int zeile) const
{
    // The values as the attribute step writes them; neither the class nor
    // the container: a pupil whose class changed is the same pupil.
    const QString nachname = Zeilenwert(zeile, 3).trimmed();
    const QString vorname = Zeilenwert(zeile, 4).trimmed();
    const QString geboren =
        (Zeilenwert(zeile, 42).isEmpty() ? Zeilenwert(zeile, 5) : Zeilenwert(zeile, 42)).trimmed();
    if (nachname.isEmpty() || vorname.isEmpty() || geboren.isEmpty())
        return {};
    return QStringList{nachname.toLower(), vorname.toLower(), geboren}.join(QChar(0x1f));
}

QString Importlauf::personDesKontos(AdsObjekt& konto)
{
    if (!konto.gueltig())
        return {};
    const auto wert = [&konto](const QString& attribut) { return konto.Get(attribut).toString().trimmed(); };
    const QString nachname = wert(QStringLiteral("sn"));
    const QString vorname = wert(QStringLiteral("givenName"));
    const QString geboren = wert(QStringLiteral("employeeID"));
    if (nachname.isEmpty() || vorname.isEmpty() || geboren.isEmpty())
        return {};
    return QStringList{nachname.toLower(), vorname.toLower(), geboren}.join(QChar(0x1f));
}

bool Importlauf::abbruchvermerkeLaden()
{
    m_vermerke = AbbruchvermerkeLesen();
    m_vermerkeGelesen = m_vermerke.verweigert.isEmpty();
    if (m_vermerkeGelesen)
        return true;
    Meldung(m_vermerke.verweigert + CrLf + QStringLiteral("Der Import wird nicht ausgeführt."), MB::Critical,
            QStringLiteral("Vermerk eines abgebrochenen Imports"));
    return false;
}

void Importlauf::eigeneKontenZuordnen()
{
    m_eigenesKonto.clear();
    if (!m_vermerkeGelesen)
        return;
    if (m_vermerke.konten.isEmpty())
        return;
    // Each listed account that its login still names, by the person it was made for.
    QHash<QString, QList<AbgebrochenesKonto>> nachPerson;
    QList<AbgebrochenesKonto> ohnePerson;
    for (const AbgebrochenesKonto& k : std::as_const(m_vermerke.konten)) {
        if (!LoginnameFehler(k.login).isEmpty())
            continue;
        const QString pfad = loginPfad(k.login);
        if (pfad.isEmpty() || AdsDnSchluessel(AdsPfadZerlegen(pfad).dn) != AdsDnSchluessel(k.dn))
            continue;
        AdsObjekt konto = AdsBinden(pfad);
        const QString person = personDesKontos(konto);
        AbgebrochenesKonto gefunden = k;
        gefunden.dn = AdsPfadZerlegen(pfad).dn;
        if (person.isEmpty())
            ohnePerson << gefunden;
        else
            nachPerson[person] << gefunden;
    }
    // A row takes the first such account of its person, under the login it was made with.
    const auto& daten = Modul.ImportDaten;
    const int anzahl = std::min<int>(Modul.UserAuswahlAnzahl, int(daten.size()));
    for (int i = 1; i <= anzahl && !nachPerson.isEmpty(); ++i) {
        if (!daten.at(i - 1).Importieren)
            continue;
        const auto it = nachPerson.find(personDerZeile(i));
        if (it == nachPerson.end())
            continue;
        const AbgebrochenesKonto k = it->takeFirst();
        if (it->isEmpty())
            nachPerson.erase(it);
        const QString pfad = loginPfad(k.login);
        AdsObjekt konto = pfad.isEmpty() ? AdsObjekt() : AdsBinden(pfad);
        const QString login =
            konto.gueltig() ? konto.Get(QStringLiteral("sAMAccountName")).toString() : QString();
        if (login.isEmpty())
            continue;
        m_eigenesKonto.insert(i, pfad);
        if (LoginDerZeile(i) != login) {
            Log(LoginDerZeile(i) + QStringLiteral(" - Konto eines abgebrochenen Imports: ") + login);
            LoginSchreiben(i, login);
        }
    }
    // The accounts no row claimed are named once, with how to take them back.
    if (m_unbeanspruchtGenannt)
        return;
    m_unbeanspruchtGenannt = true;
    for (const QList<AbgebrochenesKonto>& rest : std::as_const(nachPerson))
        ohnePerson << rest;
    for (const AbgebrochenesKonto& k : std::as_const(ohnePerson)) {
        const QString text =
            QStringLiteral("Konto eines abgebrochenen Imports von keiner Zeile übernommen (") + k.dn +
            QStringLiteral(") - ") +
            (k.importlog.isEmpty()
                 ? QStringLiteral("bitte prüfen und gegebenenfalls löschen")
                 : QStringLiteral("bitte mit \"Löschen nach Importlogfile\" und dem Importlog ") +
                       QDir::toNativeSeparators(k.importlog) + QStringLiteral(" löschen"));
        Log(k.login + QStringLiteral(" - ") + text);
        const QString strich = QStringLiteral("-");
        QTreeWidgetItem* z =
            Protokoll().zeileHinzufuegen(k.login, 4,
                                         {QStringLiteral("nicht übernommen!"), strich, strich, strich, strich,
                                          strich, strich, strich, text});
        z->setData(0, ProtokollOhneBriefRolle, true);
    }
}

bool Importlauf::eigenesKonto(int zeile, const QString& kontoPfad) const
{
    const QString eigenes = m_eigenesKonto.value(zeile);
    return !eigenes.isEmpty() && !kontoPfad.isEmpty() &&
           AdsDnSchluessel(AdsPfadZerlegen(eigenes).dn) == AdsDnSchluessel(AdsPfadZerlegen(kontoPfad).dn);
}

void Importlauf::abbruchvermerkFortschreiben()
{
    if (!m_vermerkeGelesen)
        return;
    QList<AbgebrochenesKonto> bleibt;
    QSet<QString> drin;
    const auto nehmen = [&](const QString& login, const QString& dn, const QString& importlog) {
        const QString schluessel = AdsDnSchluessel(dn);
        if (login.isEmpty() || dn.isEmpty() || drin.contains(schluessel))
            return;
        drin.insert(schluessel);
        bleibt << AbgebrochenesKonto{login, dn, importlog};
    };
    // Completed: the row updated the account (wherever it moved it to).
    QSet<QString> vervollstaendigt;
    for (auto it = m_eigenesKonto.cbegin(); it != m_eigenesKonto.cend(); ++it)
        if (Ergebnisse.value(it.key()) == ImportErgebnis::Aktualisiert) {
            AdsObjekt konto = AdsBinden(it.value());
            const QString login = konto.gueltig()
                                      ? konto.Get(QStringLiteral("sAMAccountName")).toString().toLower()
                                      : QString();
            AdsFehlerLoeschen();
            if (!login.isEmpty())
                vervollstaendigt.insert(login);
        }
    const bool abgebrochen = ImportAbbruch > 2;
    // A finished run has completed the accounts it took; a cut-off one hands
    // them on, with the accounts it made itself, to the next run of the file.
    // An account a row moved to its new class is recorded where it is now.
    QHash<QString, QString> jetzt;
    for (auto it = m_eigenesKonto.cbegin(); it != m_eigenesKonto.cend(); ++it) {
        AdsObjekt konto = AdsBinden(it.value());
        if (konto.gueltig())
            jetzt.insert(konto.Get(QStringLiteral("sAMAccountName")).toString().toLower(),
                         AdsPfadZerlegen(it.value()).dn);
        AdsFehlerLoeschen();
    }
    for (const AbgebrochenesKonto& k : std::as_const(m_vermerke.konten))
        if (abgebrochen || !vervollstaendigt.contains(k.login.toLower()))
            nehmen(k.login, jetzt.value(k.login.toLower(), k.dn), k.importlog);
    if (abgebrochen) {
        const auto& daten = Modul.ImportDaten;
        for (auto it = Ergebnisse.cbegin(); it != Ergebnisse.cend(); ++it) {
            if (it.value() != ImportErgebnis::Angelegt || it.key() < 1 || it.key() > daten.size())
                continue;
            const ImportDatenzeile& z = daten.at(it.key() - 1);
            if (!z.ADsPath.isEmpty())
                nehmen(z.Login, AdsPfadZerlegen(z.ADsPath).dn, ImportlogPfad);
        }
    }
    if (!AbbruchvermerkeErsetzen(Importdateipfad, m_vermerke.dateien, bleibt))
        Log(QStringLiteral("Vermerk der angelegten Konten nicht geschrieben: ") + AbbruchvermerkOrdner());
}

// ---------------------------------------------------------------- row values

int Importlauf::Loginspalte() const
{
    return Modul.Feldzuordnungen[1].Spalte;
}

QString Importlauf::LoginDerZeile(int zeile) const
{
    const auto& daten = Modul.ImportDaten;
    if (zeile < 1 || zeile > daten.size())
        return {};
    const ImportDatenzeile& z = daten.at(zeile - 1);
    const int spalte = Loginspalte();
    return spalte > 0 ? z.Feld(spalte) : z.Login;
}

void Importlauf::LoginSchreiben(int zeile, const QString& login)
{
    auto& daten = Modul.ImportDaten;
    if (zeile < 1 || zeile > daten.size())
        return;
    ImportDatenzeile& z = daten[zeile - 1];
    const int spalte = Loginspalte();
    if (spalte <= 0) {
        z.Login = login;
        return;
    }
    while (z.Felder.size() < spalte)
        z.Felder << QString();
    z.Felder[spalte - 1] = login;
}

QString Importlauf::Zeilenwert(int zeile, int position) const
{
    const auto& m = Modul;
    if (zeile < 1 || zeile > m.ImportDaten.size() || position < 1 || position > 49)
        return {};
    if (position == 1)
        return LoginDerZeile(zeile);
    const int spalte = m.Feldzuordnungen[std::size_t(position)].Spalte;
    const QString w = spalte > 0 ? m.ImportDaten.at(zeile - 1).Feld(spalte) : QString();
    return position == 6 ? KlasseDesKlassenschritts(w) : w;
}

QString KlasseDesKlassenschritts(const QString& klasse)
{
    // The class step merges "7 a" into "7a" and makes OU, group and folders
    // of that one name: the run uses it for every row of the class.
    const QString ohne = OhneLeerzeichen(klasse.trimmed());
    if (ohne == klasse)
        return klasse;
    for (std::size_t i = 1; i < Modul.Klassenliste.size() && !Modul.Klassenliste[i].isEmpty(); ++i)
        if (Modul.Klassenliste[i] == ohne)
            return ohne;
    return klasse;
}

QString Importlauf::Wert(int position) const
{
    if (position == 1)
        return Login;
    if (position == 2)
        return Passwort;
    if (position == 10 && Modul.Feldzuordnungen[10].Spalte == 0)
        return HomeLaufwerk;
    QString w = Zeilenwert(Zeile, position);
    if (position == 13)
        w.remove(QLatin1Char('@'));
    return w;
}

QString Importlauf::workstationListe() const
{
    const QString eigene = Wert(14);
    if (!eigene.isEmpty())
        return eigene;
    if (Einstellungen.chkAlleWorkstations->isChecked())
        return {};
    QString liste;
    const QListWidget* l = Einstellungen.lstWorkstations;
    for (int i = 0; i < l->count(); ++i)
        liste = l->item(i)->text() + u',' + liste;
    return liste;
}

// The row fails in the account step: nothing more is written for it.
bool Importlauf::zeileScheitert(const QString& text, qint32 nummer)
{
    FehlerSetzen(nummer, text);
    Log(Login + QStringLiteral(" - ") + text);
    UserObjekt = AdsObjekt();
    return false;
}

// ---------------------------------------------------------------- the account

bool Importlauf::KontoBearbeiten()
{
    auto& m = Modul;
    const frmImportUserText& f = ImportFenster;
    UserExistiert = UserVorhanden = UserUebergehen = UserNeuGespeichert = false;
    AnlegenAusstehend = false;
    UserObjekt = AdsObjekt();
    Login = LoginDerZeile(Zeile);
    Passwort = Passwort_setzen(Zeilenwert(Zeile, 2), Wert(5));

    // A login the directory cannot hold never reaches a path or a search.
    if (const QString fehler = LoginnameFehler(Login); !fehler.isEmpty())
        return zeileScheitert(fehler, AdsHr::UngueltigerParameter);
    // With umlauts resolved, a login keeps to ASCII: a letter left over is named.
    if (f.chkUmlaute->isChecked())
        if (const QString fehler = LoginnameAsciiFehler(Login); !fehler.isEmpty())
            return zeileScheitert(fehler, AdsHr::UngueltigerParameter);

    // The container of the row.
    const qint16 position = m.KlassenOUAnlegen ? 293 : 300;
    // Without a class there is no class OU to put the account in.
    if (m.KlassenOUAnlegen && Wert(6).trimmed().isEmpty())
        return zeileScheitert(
            QStringLiteral("Keine Klasse angegeben - der Benutzer gehört in eine Klassen-OU, "
                           "die Klasse fehlt in der Zeile"),
            AdsHr::UngueltigerPfad);
    const QString pfad = containerDerZeile(Zeile);
    ZielcontainerPfad = pfad;
    // A row's container is a directory path of the import's own server, never another one.
    const AdsPfad ziel = AdsPfadZerlegen(pfad);
    const bool eigenerServer =
        ziel.server.compare(AdsPfadZerlegen(Einstellungen.txtContainer->text().trimmed()).server,
                            Qt::CaseInsensitive) == 0;
    // Each container is bound once for the run.
    Zielcontainer = m_container.value(pfad);
    if (!Zielcontainer.gueltig()) {
        Zielcontainer = ziel.art == AdsPfad::LdapObjekt && eigenerServer ? AdsBinden(pfad) : AdsObjekt();
        if (Zielcontainer.gueltig() && Zielcontainer.IstContainer())
            m_container.insert(pfad, Zielcontainer);
    }
    if (!Zielcontainer.gueltig() || !Zielcontainer.IstContainer()) {
        const qint32 nr = Zielcontainer.gueltig() || Zielcontainer.Fehlernummer() == 0
                              ? AdsHr::UngueltigerPfad
                              : Zielcontainer.Fehlernummer();
        DebuglogFehlerzeile(position, nr, Zielcontainer.Fehlertext(), Login);
        return zeileScheitert(QStringLiteral("Container nicht gefunden: ") + pfad, nr);
    }
    DebuglogZeile(position,
                  QStringLiteral("Mit Objekt: ") + pfad + QStringLiteral(" erfolgreich verbunden!"));

    // Names: the domain part of the principal name (read once for the run),
    // the display name, the relative name.
    if (!m_upnGelesen) {
        AdsObjekt rootDse = AdsBinden(QStringLiteral("LDAP://RootDSE"));
        if (!rootDse.gueltig()) {
            DebuglogFehlerzeile(304, rootDse.Fehlernummer(), rootDse.Fehlertext(), Login);
        } else {
            const QString nc = rootDse.Get(QStringLiteral("defaultNamingContext")).toString();
            if (nc.isEmpty())
                DebuglogFehlerzeile(305, rootDse.Fehlernummer(), rootDse.Fehlertext(), Login);
            else
                UPNSuffix = QString(nc)
                                .replace(QStringLiteral("DC="), QStringLiteral("."), Qt::CaseInsensitive)
                                .replace(QStringLiteral(",."), QStringLiteral("."))
                                .mid(1);
            m_upnGelesen = !nc.isEmpty();
        }
    }
    QString muster = f.txtAnzeigename->text();
    if (muster.left(7) == QLatin1String("LDAP://") || !muster.contains(QLatin1Char('%')) ||
        muster.trimmed().isEmpty())
        muster = QStringLiteral("%Loginname%");
    m.AnzeigenameMuster = muster;
    UserAnzeigename = PlatzhalterErsetzen(Wert(3), Wert(4), Wert(6), Login, muster);
    if (UserAnzeigename.isEmpty() || UserAnzeigename == QLatin1String("()"))
        UserAnzeigename = Login;
    UserAnzeigename.replace(QLatin1Char(','), QLatin1Char(' '));
    RelativerName = relativerName(Login);
    DebuglogZeile(314, QStringLiteral("ObjectRelativeName: ") + RelativerName);

    // Existence: the login looked up exactly.
    FehlerLoeschen();
    const QString winnt = QStringLiteral("WinNT://") + m.Domaene + u'/' + Login;
    const QString vorhanden = loginPfad(Login);
    if (vorhanden.isEmpty()) {
        DebuglogFehlerzeile(320, AdsHr::BenutzerFehlt,
                            QStringLiteral("Check ob User bereits vorhanden -> NEIN -> Kein echter Fehler!"),
                            Login);
        Debuglog(QStringLiteral("User: ") + winnt + QStringLiteral(" noch nicht vorhanden > Neuanlage!"));
        UserExistiert = false;
    } else {
        Debuglog(QStringLiteral("User: ") + winnt + QStringLiteral(" bereits vorhanden"));
        UserExistiert = true;
        UserObjekt = AdsBinden(vorhanden);
    }

    const auto vergeben = [this](const QString& l) { return loginVergeben(l); };
    bool neu = true;
    if (UserExistiert && eigenesKonto(Zeile, vorhanden)) {
        // The account a cut-off run of this file made for this row's person is
        // completed, whatever the policy for existing accounts.
        UserVorhanden = true;
        UserUebergehen = false;
        neu = false;
        Log(Login + QStringLiteral(" bereits vorhanden - derselbe Benutzer (Name, Geburtsdatum) "
                                   "eines abgebrochenen Imports - wird aktualisiert"));
        WorkstationListe = workstationListe();
        // Its row's class may have changed since: the account moves to the row's container.
        if (Zielcontainer.gueltig() && AdsDnSchluessel(AdsDnEltern(AdsPfadZerlegen(vorhanden).dn)) !=
                                           AdsDnSchluessel(AdsPfadZerlegen(Zielcontainer.ADsPath()).dn)) {
            const AdsObjekt verschoben = Zielcontainer.MoveHere(vorhanden);
            if (!verschoben.gueltig()) {
                const int nummer = Zielcontainer.Fehlernummer();
                return zeileScheitert(QStringLiteral("Konto nicht in den Zielcontainer verschoben: ") +
                                          AdsPfadZerlegen(vorhanden).dn,
                                      nummer == 0 ? AdsHr::Intern : nummer);
            }
            Log(Login + QStringLiteral(" - in den Zielcontainer verschoben: ") + Zielcontainer.ADsPath());
            m_eigenesKonto.insert(Zeile, verschoben.ADsPath());
            UserObjekt = verschoben;
        }
    } else if (UserExistiert) {
        if (f.optExistierendeUebergehen->isChecked()) {
            UserUebergehen = true;
            UserVorhanden = false;
            return false;
        }
        if (f.optExistierendeUpdaten->isChecked()) {
            UserVorhanden = true;
            UserUebergehen = false;
            neu = false;
            const QString anfrage =
                QStringLiteral("SELECT ADsPath FROM '") +
                QString(ZielcontainerPfad).replace(QLatin1Char('\''), QStringLiteral("''")) +
                QStringLiteral("' WHERE sAMAccountName = '") + SqlWertEscapen(Login) + QStringLiteral("'");
            const AdsErgebnis e = AdsSuchen(anfrage);
            QString zielpfad;
            if (!e.ok())
                DebuglogFehlerzeile(338, e.fehler.nummer, e.fehler.text, Login);
            for (const AdsDatensatz& d : e.datensaetze)
                zielpfad = d.text(QStringLiteral("ADsPath"));
            if (zielpfad.trimmed().isEmpty())
                zielpfad = vorhanden;
            UserObjekt = AdsBinden(zielpfad);
            if (!UserObjekt.gueltig()) {
                DebuglogFehlerzeile(345, UserObjekt.Fehlernummer(), UserObjekt.Fehlertext(), Login);
                return zeileScheitert(QStringLiteral("Konto nicht erreichbar: ") + zielpfad,
                                      UserObjekt.Fehlernummer());
            }
            // An updated account gets the workstations of its own row.
            WorkstationListe = workstationListe();
        } else {
            UserVorhanden = false;
            UserUebergehen = false;
            const QString alt = Login;
            Login = LaufendeNummerAnwenden(Login, vergeben, [&](const QString& l) {
                LoginSchreiben(Zeile, l);
                Log(alt + QStringLiteral(" bereits vorhanden - Neuen User mit laufender Nummer angelegt: ") +
                    l);
            });
            if (Login.isEmpty())
                return zeileScheitert(keinFreierLogin(alt), AdsHr::ObjektVorhanden);
            RelativerName = relativerName(Login);
            UserAnzeigename = PlatzhalterErsetzen(Wert(3), Wert(4), Wert(6), Login, muster);
            if (const QString fehler = LoginnameFehler(Login); !fehler.isEmpty())
                return zeileScheitert(fehler, AdsHr::UngueltigerParameter);
        }
    }

    if (neu) {
        UserVorhanden = false;
        UserUebergehen = false;
        FehlerLoeschen();
        WorkstationListe = workstationListe();

        if (f.optLaufendeNummer->isChecked() && !Login.isEmpty()) {
            const QString alt = Login;
            // The lookup above found no account with the login itself.
            const auto frei = [&](const QString& l) { return l != alt && vergeben(l); };
            Login = LaufendeNummerAnwenden(Login, frei, [&](const QString& l) {
                const QString zeile = alt + QStringLiteral(" mehrfach vorhanden - geändert auf ") + l;
                Umbenennungstext += CrLf + zeile;
                Debuglog(zeile);
            });
            if (Login.isEmpty())
                return zeileScheitert(keinFreierLogin(alt), AdsHr::ObjektVorhanden);
            RelativerName = relativerName(Login);
            if (const QString fehler = LoginnameFehler(Login); !fehler.isEmpty())
                return zeileScheitert(fehler, AdsHr::UngueltigerParameter);
        }

        // The add waits for the attributes, so that one add carries them
        // (ausstehendAnlegen); an object of that name in the container is
        // looked at only when the add finds one there.
        FehlerLoeschen();
        UserObjekt = Zielcontainer.Create(QStringLiteral("user"), RelativerName);
        UserObjekt.Put(QStringLiteral("sAMAccountName"), Login);
        AnlegenAusstehend = true;
    }

    // The account to update is bound once more by its login.
    if (UserVorhanden && UserExistiert) {
        const QString p = loginPfad(Login);
        if (!p.isEmpty())
            UserObjekt = AdsBinden(p);
    }
    return true;
}

void Importlauf::trusteeLoggen() const
{
    if (TrusteePruefen(Login, Einstellungen.txtRechner->text()))
        Debuglog(QStringLiteral("OK - User ") + Login + QStringLiteral(" in Domäne angelegt!"));
    else
        Debuglog(QStringLiteral("Fehler!!! - User ") + Login + QStringLiteral(" nicht in Domäne angelegt!"));
}

QString Importlauf::kontoAnsagen()
{
    if (!m_akte.aktiv())
        return {};
    const QString dn = RelativerName + u',' + AdsPfadZerlegen(Zielcontainer.ADsPath()).dn;
    if (m_akte.angesagt(Login, dn))
        return {};
    QList<std::pair<QString, QString>> konten{{Login, dn}};
    for (int z = Zeile + 1; z <= Modul.ImportDaten.size() && konten.size() < kAnsagegruppe; ++z) {
        if (!zeileGewaehlt(z))
            continue;
        const QString login = LoginDerZeile(z).trimmed();
        const QString c = AdsPfadZerlegen(containerDerZeile(z)).dn;
        if (!login.isEmpty() && !c.isEmpty() && !m_loginsVorhanden.contains(login.toLower()))
            konten.append({login, relativerName(login) + u',' + c});
    }
    const QString f = m_akte.ansagen(konten);
    return f.isEmpty() ? f
                       : QStringLiteral("Konto nicht im Vermerk des Imports angesagt, nicht angelegt: ") + f;
}

bool Importlauf::ausstehendAnlegen(bool mitAttributen)
{
    if (!AnlegenAusstehend)
        return true;
    AnlegenAusstehend = false;
    OptionenImAnlegen = false;
    auto angelegt = [this] {
        Log(UserObjekt.Name() + QStringLiteral(" erfolgreich neu angelegt! - sAMAccountname: ") + Login);
        UserNeuGespeichert = true;
        m_loginsVorhanden.insert(Login.toLower());
        // The directory has just taken the add: no lookup needed to say so.
        Debuglog(QStringLiteral("OK - User ") + Login + QStringLiteral(" in Domäne angelegt!"));
    };
    const bool mitOptionen = mitAttributen && optionenInsAnlegen();
    // The directory's clock before the run's first add: an account of the
    // row's name and login made since then, which the lookup before the add
    // did not find, is the one this add made. Read once per run.
    const AdsPfad c = AdsPfadZerlegen(Zielcontainer.ADsPath());
    if (!Verzeichnisbeginn.isValid())
        Verzeichnisbeginn = verzeichniszeit(c);
    const QDateTime vorher = Verzeichnisbeginn;
    if (const QString f = kontoAnsagen(); !f.isEmpty())
        return zeileScheitert(f, AdsHr::Intern);
    if (UserObjekt.gueltig() && UserObjekt.SetInfo()) {
        angelegt();
        OptionenImAnlegen = mitOptionen;
        return true;
    }
    const AdsFehler abgelehnt = UserObjekt.Fehler();
    // After a failed add: the object of the row's name in the container. A
    // user with the row's login made no earlier than the add is this add's
    // account (its reply was lost); it gets its attributes as a change.
    QString fremd;
    const auto eigenesKonto = [&]() -> bool {
        AdsObjekt gleichnamig = AdsBinden(AdsLdapPfad(c.server, RelativerName + u',' + c.dn));
        if (!gleichnamig.gueltig()) {
            AdsFehlerLoeschen();
            return false;
        }
        if (gleichnamig.Class().compare(QLatin1String("user"), Qt::CaseInsensitive) != 0)
            return false;
        const QString sam = gleichnamig.Get(QStringLiteral("sAMAccountName")).toString();
        if (sam.compare(Login, Qt::CaseInsensitive) != 0) {
            fremd = QStringLiteral("Das Objekt ") + RelativerName +
                    QStringLiteral(" im Container gehört zum Konto \"") + sam +
                    QStringLiteral("\" - nichts geändert!");
            return false;
        }
        const QDateTime erstellt = gleichnamig.Get(QStringLiteral("whenCreated")).toDateTime();
        gleichnamig.FehlerLoeschen();
        if (!nichtVor(erstellt, vorher)) {
            fremd = QStringLiteral("Das Objekt ") + RelativerName +
                    QStringLiteral(" im Container ist nicht von diesem Import angelegt (angelegt ") +
                    (erstellt.isValid() ? erstellt.toUTC().toString(Qt::ISODate) : QStringLiteral("?")) +
                    QStringLiteral(") - nichts geändert!");
            return false;
        }
        UserObjekt = gleichnamig;
        angelegt();
        return true;
    };
    if (eigenesKonto()) {
        if (!mitAttributen)
            return true;
        AttributeSetzen();
        return !UserFehler;
    }
    // The name is taken in the container by another account: nothing of it changes.
    if (!fremd.isEmpty() && abgelehnt.nummer == AdsHr::ObjektVorhanden)
        return zeileScheitert(fremd, AdsHr::ObjektVorhanden);
    // The directory refuses the password: the add made nothing, the row says why.
    if (mitOptionen && abgelehnt.nummer == AdsHr::KennwortRichtlinie) {
        const QString text = QStringLiteral("Passworterror:") + abgelehnt.text;
        DebuglogFehlerzeile(666, abgelehnt.nummer, text, Login);
        return zeileScheitert(text, abgelehnt.nummer);
    }
    if (mitAttributen) {
        // Refused with its attributes: the account alone first, the attributes
        // then as a change, which reports what the directory refuses.
        UserObjekt = Zielcontainer.Create(QStringLiteral("user"), RelativerName);
        UserObjekt.Put(QStringLiteral("sAMAccountName"), Login);
        if (UserObjekt.gueltig() && UserObjekt.SetInfo()) {
            angelegt();
            AttributeSetzen();
            return !UserFehler;
        }
        const qint32 alleinAbgelehnt = UserObjekt.Fehlernummer();
        fremd.clear();
        if (eigenesKonto()) {
            AttributeSetzen();
            return !UserFehler;
        }
        if (!fremd.isEmpty() && alleinAbgelehnt == AdsHr::ObjektVorhanden)
            return zeileScheitert(fremd, AdsHr::ObjektVorhanden);
    }
    // Second attempt under another name; saved with the attributes, and with
    // the login, so the account can be found by it.
    RelativerName += QStringLiteral("_I");
    if (const QString f = kontoAnsagen(); !f.isEmpty())
        return zeileScheitert(f, AdsHr::Intern);
    UserObjekt = Zielcontainer.Create(QStringLiteral("user"), RelativerName);
    if (!UserObjekt.gueltig()) {
        DebuglogFehlerzeile(480, UserObjekt.Fehlernummer(),
                            QStringLiteral("User: ") + RelativerName +
                                QStringLiteral(" konnte nicht angelegt werden!"),
                            Login);
        return zeileScheitert(QStringLiteral("User: ") + RelativerName +
                                  QStringLiteral(" konnte nicht angelegt werden!"),
                              UserObjekt.Fehlernummer());
    }
    UserObjekt.Put(QStringLiteral("sAMAccountName"), Login);
    trusteeLoggen();
    if (mitAttributen) {
        AttributeSetzen();
        return !UserFehler;
    }
    return true;
}

void Importlauf::AttributeSpeichern()
{
    if (!ausstehendAnlegen(true))
        return;
    if (!UserObjekt.SetInfo()) {
        UserFehler = true;
        FehlerSetzen(UserObjekt.Fehlernummer(), UserObjekt.Fehlertext().isEmpty()
                                                    ? QStringLiteral("Konto nicht gespeichert")
                                                    : UserObjekt.Fehlertext());
        Log(Login + QStringLiteral(" - ") + Fehlerbeschreibung);
        return;
    }
    ImportDatenzeile& z = Modul.ImportDaten[Zeile - 1];
    z.ADsPath = UserObjekt.ADsPath();
    z.Login = Login;
    KontoGespeichert = true;
    m_loginsVorhanden.insert(Login.toLower());
}
