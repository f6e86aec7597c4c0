// The search for inactive users of the deletion window: 10,000 users in 300
// classes (the numbers may be given as the first two arguments), a third of
// them without a logon for a year, read through the window's search (tree,
// list, one sort at the end). Embedded always; on the test script's Samba DC
// (KAV_LDAP_* set) with 2,000 users in 60 classes unless the third and
// fourth arguments say otherwise, created in one LDIF batch.
#include "benchumgebung.h"

#include "cleanup/frmUserInaktivLoeschen.h"
#include "directory/zeitwerte.h"
#include "platform/adsi/eingebettet_systemwert.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// One search through the window; prints users examined per second.
void suchen(const char* wo, int user)
{
    Modul.Useranzahl = 32767;
    auto& f = Form<frmUserInaktivLoeschen>();
    f.txtTage->setText(QStringLiteral("150"));
    QElapsedTimer t;
    t.start();
    f.cmdEinlesen->click();
    const qint64 ms = qMax<qint64>(1, t.elapsed());
    std::printf("%s: %d User durchsucht, %d inaktiv: %lld ms = %.0f User/s (Ziel: keines vorgegeben)\n", wo,
                user, f.ListView1->topLevelItemCount(), static_cast<long long>(ms), user * 1000.0 / ms);
    FensterRegister::alleEntladen();
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    const int user = zahl(argc, argv, 1, 10000, 20);
    const int klassen = qMax(1, zahl(argc, argv, 2, 300, 3));
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return 1;
    ImmerOk ok;
    MeldungsAnzeigeSetzen(&ok);
    Modul.Domaene = AdsSystemInformation().DomainShortName;

    QElapsedTimer t;
    t.start();
    const QString schueler = SchuelerOuAnlegen();
    const qint64 vorJahr = DatumZuInteger8(QDateTime(QDate::currentDate().addDays(-365), QTime(12, 0)));
    const qint64 gestern = DatumZuInteger8(QDateTime(QDate::currentDate().addDays(-1), QTime(12, 0)));
    for (int k = 0; k < klassen; ++k) {
        const QString ou = OuAnlegen(schueler, QStringLiteral("OU=k%1").arg(k, 3, 10, QChar(u'0')));
        AdsObjekt c = AdsBinden(ou);
        for (int i = k; i < user; i += klassen) {
            const QString login = QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
            AdsObjekt u = c.Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
            u.Put(QStringLiteral("sAMAccountName"), login);
            if (!u.SetInfo())
                return 1;
            if (!AdsEingebettetSystemwertSetzen(
                     u.DistinguishedName(), QStringLiteral("lastLogon"),
                     QVariant::fromValue<qlonglong>(i % 3 == 0 ? vorJahr : gestern))
                     .ok())
                return 1;
        }
    }
    std::printf("Eingebettet: %d User in %d Klassen angelegt: %lld ms\n", user, klassen,
                static_cast<long long>(t.elapsed()));
    suchen("Eingebettet", user);

    if (!SambaGestartet())
        return 0;
    const int sUser = zahl(argc, argv, 3, 2000, 10);
    const int sKlassen = qMax(1, zahl(argc, argv, 4, 60, 2));
    const QString pfad = SambaOuAnlegen(QStringLiteral("inaktiv") + Kennung());
    if (pfad.isEmpty())
        return 1;
    const QString basis = pfad.mid(7);
    const QString kennung = Kennung();
    QByteArray ldif;
    for (int k = 0; k < sKlassen; ++k)
        ldif += QStringLiteral("dn: OU=k%1,%2\nchangetype: add\nobjectClass: organizationalUnit\n\n")
                    .arg(k, 3, 10, QChar(u'0'))
                    .arg(basis)
                    .toUtf8();
    for (int i = 0; i < sUser; ++i) {
        const QString login = QStringLiteral("i%1%2").arg(kennung).arg(i, 5, 10, QChar(u'0'));
        ldif +=
            QStringLiteral("dn: CN=%1,OU=k%2,%3\nchangetype: add\nobjectClass: user\nsAMAccountName: %1\n\n")
                .arg(login)
                .arg(i % sKlassen, 3, 10, QChar(u'0'))
                .arg(basis)
                .toUtf8();
    }
    QString fehler;
    const qint64 ms = LdapmodifyStapel(SambaEinstellungAusUmgebung(), ldif, &fehler);
    std::printf("Samba-DC: %d User in %d Klassen per LDIF angelegt: %lld ms%s%s\n", sUser, sKlassen,
                static_cast<long long>(ms), fehler.isEmpty() ? "" : ", Fehler: ", qPrintable(fehler));
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    suchen("Samba-DC (ganze Domäne)", sUser);
    SambaOuEntfernen(pfad);
    MeldungsAnzeigeSetzen(nullptr);
    return 0;
}
