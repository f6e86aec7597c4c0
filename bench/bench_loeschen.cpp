// Deleting many accounts on the test script's Samba DC (KAV_LDAP_* set):
// 200 pupils (the number may be given as the first argument) made in one LDIF
// batch, half deleted by the deletion run (account only, each through the
// guard and the WinNT path), half by one raw ldapmodify batch of deletes,
// the reference of what the server itself manages.
#include "benchumgebung.h"

#include "directory/userloeschen.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int anzahl = qMax(2, zahl(argc, argv, 1, 200, 4));
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path(), true))
        return 1;
    // Nothing to measure without the DC: said, and not a figure.
    if (!SambaGestartet())
        return 2;
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);
    const QString pfad = SambaOuAnlegen(QStringLiteral("loeschen") + Kennung());
    if (pfad.isEmpty())
        return 1;
    const QString basis = pfad.mid(7);
    const QString kennung = Kennung();
    const LdapEinstellung e = SambaEinstellungAusUmgebung();
    QByteArray anlegen, loeschen;
    QStringList lauf;
    for (int i = 0; i < anzahl; ++i) {
        const QString login = QStringLiteral("d%1%2").arg(kennung).arg(i, 5, 10, QChar(u'0'));
        const QString dn = QStringLiteral("CN=%1,%2").arg(login, basis);
        anlegen += QStringLiteral("dn: %1\nchangetype: add\nobjectClass: user\nsAMAccountName: %2\n\n")
                       .arg(dn, login)
                       .toUtf8();
        if (i % 2 == 0)
            lauf << login;
        else
            loeschen += QStringLiteral("dn: %1\nchangetype: delete\n\n").arg(dn).toUtf8();
    }
    QString fehler;
    qint64 ms = LdapmodifyStapel(e, anlegen, &fehler);
    std::printf("Samba-DC: %d User per LDIF angelegt: %lld ms%s%s\n", anzahl, static_cast<long long>(ms),
                fehler.isEmpty() ? "" : ", Fehler: ", qPrintable(fehler));
    Modul.Domaene = AdsSystemInformation().DomainShortName;

    UserLoeschOptionen optionen{false, false, false};
    QElapsedTimer t;
    t.start();
    const UserLoeschErgebnis r = UserLoeschen(lauf, optionen, false);
    const qint64 lauf_ms = qMax<qint64>(1, t.elapsed());
    std::printf("Löschlauf: %d von %d User gelöscht (Schutz und WinNT-Pfad je User): %lld ms = %.1f User/s\n",
                r.bearbeitet, int(lauf.size()), static_cast<long long>(lauf_ms),
                r.bearbeitet * 1000.0 / lauf_ms);
    ms = LdapmodifyStapel(e, loeschen, &fehler);
    const int roh = anzahl - int(lauf.size());
    std::printf("Referenz ldapmodify-Stapel: %d User gelöscht: %lld ms = %.1f User/s%s%s\n", roh,
                static_cast<long long>(ms), roh * 1000.0 / qMax<qint64>(1, ms),
                fehler.isEmpty() ? "" : ", Fehler: ", qPrintable(fehler));
    SambaOuEntfernen(pfad);
    MeldungsAnzeigeSetzen(nullptr);
    return r.bearbeitet == int(lauf.size()) ? 0 : 1;
}
