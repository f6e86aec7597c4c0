// Login names before the user loop: forming and cleaning, duplicates within
// the file and generated logins the directory already holds; the running
// number they and the account step share.
#include "import/importlauf.h"

#include "core/debuglog.h"
#include "core/loginname.h"
#include "core/state.h"
#include "directory/suche.h"
#include "import/frmImportUserText.h"

#include <QCheckBox>
#include <QHash>
#include <QRadioButton>

#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");
constexpr int kKurz = 19;
// A rule that never finds a free name stops here instead of looping on.
constexpr int kHoechsteVersuche = 10000;

} // namespace

QString LaufendeNummerAnwenden(QString login, const std::function<bool(const QString&)>& vergeben,
                               const std::function<void(const QString&)>& umbenannt)
{
    // The stem of a cut login: the login without its trailing digits.
    qsizetype k = login.size();
    while (k > 0 && login.at(k - 1) >= u'0' && login.at(k - 1) <= u'9')
        --k;
    const QString stamm = k > 0 ? login.left(k) : login;
    // The cut numbering goes on after the number the login already has.
    const int schonNummer = k > 0 && login.size() - k <= 5 ? login.mid(k).toInt() : 0;
    int n = 0;
    // Once the number no longer fits, the stem is cut and numbered on from
    // here, so no login is tried twice and none grows past 20 characters.
    int gekuerzt = 0;
    for (int versuch = 0; vergeben(login); ++versuch) {
        if (versuch >= kHoechsteVersuche)
            return {};
        ++n;
        if (gekuerzt == 0) {
            const QChar letztes = login.isEmpty() ? QChar() : login.back();
            const int d = letztes >= u'1' && letztes <= u'9' ? letztes.digitValue() : 0;
            if (d != 0) {
                login.chop(1);
                login += QString::number(d + 1);
                n = d + 1;
            } else {
                login += QString::number(n);
            }
            if (login.size() > kKurz)
                login = login.left(kKurz) + QString::number(n);
            if (login.size() > kKurz + 1)
                gekuerzt = qMax(n, schonNummer + 1);
        } else {
            gekuerzt = qMax(gekuerzt + 1, n);
        }
        if (gekuerzt > 0)
            login = LoginMitNummer(stamm, gekuerzt);
        if (umbenannt)
            umbenannt(login);
    }
    return login;
}

QString AnfuehrungszeichenAusLogin(const QString& login, const QString& logdatei)
{
    QString ergebnis = login;
    for (const QChar c : {QChar(u'"'), QChar(u'\'')}) {
        if (!ergebnis.contains(c))
            continue;
        ergebnis.remove(c);
        LogSchreiben(logdatei, QStringLiteral("Zeichen ") + c + QStringLiteral(" aus dem Loginnamen ") +
                                   login + QStringLiteral(" entfernt -> ") + ergebnis);
    }
    return ergebnis;
}

QString DublettenNummerieren(QStringList& logins, const QList<bool>& gewaehlt)
{
    const int anzahl = int(logins.size());
    // Rows by their login without blanks at the ends, in row order; and how
    // many chosen rows use each login.
    QHash<QString, QList<int>> zeilen;
    QHash<QString, int> belegt;
    zeilen.reserve(anzahl);
    belegt.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i) {
        const QString schluessel = logins.at(i).trimmed();
        zeilen[schluessel].append(i);
        if (gewaehlt.value(i))
            ++belegt[schluessel];
    }
    QString text;
    for (int i = 0; i < anzahl; ++i) {
        if (logins.at(i).isEmpty() || !gewaehlt.value(i))
            continue;
        const QString schluessel = logins.at(i).trimmed();
        const QList<int>& gleiche = zeilen[schluessel];
        const auto ab = std::upper_bound(gleiche.cbegin(), gleiche.cend(), i);
        if (ab == gleiche.cend())
            continue;
        const QList<int> spaeter(ab, gleiche.cend());
        int n = 0;
        for (const int j : spaeter) {
            const QString alt = logins.at(j);
            QString neu;
            do {
                ++n;
                neu = alt.size() + QString::number(n).size() <= kKurz + 1 ? alt + QString::number(n)
                                                                          : LoginMitNummer(alt, n);
            } while (belegt.value(neu.trimmed()) > 0 && n < kHoechsteVersuche);
            logins[j] = neu;
            text += CrLf + alt + QStringLiteral(" in Importdatei doppelt vorhanden - geändert auf ") + neu;
            // Row j now counts under its new login.
            QList<int>& weg = zeilen[alt.trimmed()];
            weg.removeOne(j);
            QList<int>& hin = zeilen[neu.trimmed()];
            hin.insert(std::lower_bound(hin.begin(), hin.end(), j), j);
            if (gewaehlt.value(j)) {
                --belegt[alt.trimmed()];
                ++belegt[neu.trimmed()];
            }
        }
    }
    return text;
}

void Importlauf::Loginnamen_checken()
{
    auto& m = Modul;
    const frmImportUserText& f = ImportFenster;
    LoginnameRegeln regeln;
    regeln.umlaute = f.chkUmlaute->isChecked();
    regeln.leerzeichen = f.chkLeerzeichen->isChecked();
    regeln.sonderzeichen = f.chkSonderzeichen->isChecked();
    const bool kuerzen = f.chk20Zeichen->isChecked();
    const int anzahl = std::min<int>(m.UserAuswahlAnzahl, int(m.ImportDaten.size()));
    for (int i = 1; i <= anzahl; ++i) {
        if (!m.ImportDaten.at(i - 1).Importieren)
            continue;
        QString login = Loginspalte() > 0
                            ? LoginDerZeile(i)
                            : LoginnameBilden(Zeilenwert(i, 4), Zeilenwert(i, 3), Zeilenwert(i, 6),
                                              m.LoginnamenSchema, m.LoginnameIndividuell, Zeilenwert(i, 5));
        // A login built from the names leaves their quotes out; a login the
        // file gives is taken as it stands (and refused when it cannot be one).
        if (Loginspalte() <= 0)
            login = AnfuehrungszeichenAusLogin(login, m.Logdatei);
        login = LoginnameBereinigen(login, regeln);
        login = LoginnameLaengePruefen(login, kuerzen, m.Logdatei);
        LoginSchreiben(i, login);
    }
    // A row whose person a cut-off run of this file made an account for takes
    // that account's login.
    eigeneKontenZuordnen();
}

QString Importlauf::Dublettencheck()
{
    auto& m = Modul;
    const int anzahl = std::min<int>(m.UserAuswahlAnzahl, int(m.ImportDaten.size()));
    // The logins of the accounts the rows complete come first: they stay, and
    // another row with one of them is numbered past it.
    QStringList logins;
    QList<bool> gewaehlt;
    for (int i = 1; i <= anzahl; ++i)
        if (m_eigenesKonto.contains(i)) {
            logins << LoginDerZeile(i);
            gewaehlt << true;
        }
    const qsizetype vorab = logins.size();
    logins.reserve(vorab + anzahl);
    gewaehlt.reserve(vorab + anzahl);
    for (int i = 1; i <= anzahl; ++i) {
        const bool eigenes = m_eigenesKonto.contains(i);
        logins << (eigenes ? QString() : LoginDerZeile(i));
        gewaehlt << (!eigenes && m.ImportDaten.at(i - 1).Importieren);
    }
    const QString text = DublettenNummerieren(logins, gewaehlt);
    for (int i = 1; i <= anzahl; ++i) {
        const QString& neu = logins.at(vorab + i - 1);
        if (!m_eigenesKonto.contains(i) && neu != LoginDerZeile(i))
            LoginSchreiben(i, neu);
    }
    return text;
}

QString Importlauf::DublettenCheckNeu()
{
    auto& m = Modul;
    if (!ImportFenster.optLaufendeNummer->isChecked())
        return {};
    QString text;
    const int anzahl = std::min<int>(m.UserAuswahlAnzahl, int(m.ImportDaten.size()));
    for (int i = 1; i <= anzahl; ++i) {
        const QString alt = m.ImportDaten.at(i - 1).Login;
        // A login the directory cannot hold is never looked up; its row fails later.
        if (alt.isEmpty() || !LoginnameFehler(alt).isEmpty())
            continue;
        // The login of the account a cut-off run of this file made for this
        // row's person is this row's own: that account is completed.
        const QString neu = LaufendeNummerAnwenden(
            alt,
            [this, i](const QString& l) {
                if (!LoginnameFehler(l).isEmpty())
                    return false;
                const QString pfad = loginPfad(l);
                return !pfad.isEmpty() && !eigenesKonto(i, pfad);
            },
            [&](const QString& l) {
                text += CrLf + alt + QStringLiteral(" mehrfach vorhanden - geändert auf ") + l;
            });
        // Without a free login the row keeps its own; its account step reports it.
        m.ImportDaten[i - 1].Login = neu.isEmpty() ? alt : neu;
    }
    return text;
}
