/*
 * Sets up process-wide state for one test and takes it back in the destructor: the secrets file
 * path, the directory backend and, on request, Modul.Domaene. Set-up problems are stored as text
 * instead of thrown, so the destructor runs in full even after a set-up that stopped early.
 */
#include "sambatest.h"

#include "app/fenster.h"
#include "core/einstellungen.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/ldap/adsldap.h"

#include <QDebug>
#include <QDir>
#include <QRandomGenerator>

// The bound 36^4 = 1679616 is exclusive: the largest number, 1679615, gives "zzzz", so there are
// at most four characters.
SambaTest::SambaTest(const SambaOptionen& optionen)
    : kennung(QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36 * 36), 36))
{
    if (optionen.programmordner) {
        ordner = std::make_unique<TestProgrammordner>();
        meldungen = std::make_unique<MeldungsSkript>();
        if (optionen.debuglog)
            QDir().mkpath(ordner->datei(QStringLiteral("Logs/Debug")));
    }
    if (optionen.geheimnisdatei) {
        m_geheim = std::make_unique<QTemporaryDir>();
        GeheimnisDateiSetzen(m_geheim->filePath(QStringLiteral("geheim.ini")));
    }
    // A failed OU ends the set-up here, before the LDAP backend is installed.
    if (!optionen.ou.isEmpty()) {
        ou = std::make_unique<TestOu>(optionen.ou);
        if (!ou->ok()) {
            m_fehler = ou->fehler();
            return;
        }
    }
    AdsBackendSetzen(std::make_unique<AdsLdap>(SambaEinstellung(), SambaKennwort()));
    if (optionen.domaene) {
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        if (Modul.Domaene.isEmpty())
            m_fehler = QStringLiteral("keine Domäne vom Domänencontroller");
    }
}

SambaTest::~SambaTest()
{
    // Windows go first, while the backend, message script and program folder they may use still
    // exist.
    FensterRegister::alleEntladen();
    // A DN that no longer binds is skipped; a failed deletion only warns, so the rest still get
    // their turn.
    for (const QString& dn : std::as_const(aufraeumen)) {
        AdsObjekt o = AdsBinden(QStringLiteral("LDAP://") + dn);
        if (o.gueltig() && !o.DeleteObject())
            qWarning() << "nicht entfernt:" << dn << o.Fehlertext();
    }
    if (const QStringList d = AdsNamespaceLdap(); !d.isEmpty()) {
        // The records this test's runs left (see SambaEinstellung).
        AdsObjekt o = AdsBinden(AdsLdapPfad({}, QStringLiteral("CN=") + qEnvironmentVariable("KAV_LAUFAKTEN_BEREICH") +
                                                    QStringLiteral(",CN=Laeufe,CN=Kavrilon,CN=Program Data,") +
                                                    AdsPfadZerlegen(d.constLast()).dn));
        if (o.gueltig() && !o.DeleteObject())
            qWarning() << "nicht entfernt:" << o.ADsPath() << o.Fehlertext();
    }
    AdsFehlerLoeschen();
    AdsBackendSetzen(nullptr);
    ou.reset();
    // The path is reset before its folder is deleted, so it never points to a removed file.
    if (m_geheim) {
        GeheimnisDateiSetzen(QString());
        m_geheim.reset();
    }
    meldungen.reset();
    ordner.reset();
}

QString SambaTest::ouDn() const
{
    return ou ? ou->dn() : QString();
}

QString SambaTest::ouPfad() const
{
    return QStringLiteral("LDAP://") + ouDn();
}
