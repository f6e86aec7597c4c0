/*
 * Sets up and takes back the global surroundings the wizard's windows run in: the window
 * factories, the script state, the domain fields of Modul, the clock and the editor hook. Some
 * hooks capture the fixture itself, so it has to outlive their use, and the destructor clears
 * them. The other functions prepare or read the embedded file servers and look up loaded windows
 * by name.
 */
#include "hlp_assistent.h"

#include "app/fensterarten.h"
#include "app/texteditor.h"
#include "core/state.h"
#include "logonscripts/logonscripts.h"
#include "logonscripts/skriptzeilen.h"
#include "support/steuerelemente.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

Zwischenschritt::Zwischenschritt(int schritt) : Loginskriptschritt(schritt, QStringLiteral("Platzhalter")) {}

void Zwischenschritt::cmdWeiter_Click()
{
    AbschnittAusschalten(SchrittAbschnitt(schritt()));
    weitergehen();
}

AssistentFenster::AssistentFenster()
{
    // The program folder's Config/Forms, as after start-up.
    QDir().mkpath(ProgrammUnterpfad(QStringLiteral("Config/Forms")));
    LoginskriptZuruecksetzen();
    LogonscriptsFensterEintragen();
    for (int n : {2, 3})
        FensterartEintragen(LoginskriptSchrittName(n), [n] { return new Zwischenschritt(n); });
    FensterartEintragen(QStringLiteral("frmMain"), [] { return new Platzhalter(QStringLiteral("frmMain")); });
    FensterartEintragen(QStringLiteral("frmSammel_Loginskript"), [] {
        auto* f = new Platzhalter(QStringLiteral("frmSammel_Loginskript"));
        auto* t = new QLineEdit(f);
        t->setObjectName(QStringLiteral("txtLoginskript"));
        return f;
    });
    Modul.Domaene = QStringLiteral("SCHULE");
    Modul.Domaenencontroller = QStringLiteral("DC01");
    // The lambda reads uhr at every call, so a test that changes the member moves the clock
    // without setting it again.
    SkriptUhrSetzen([this] { return uhr; });
    TexteditorSetzen([this](const QString& ziel) {
        geoeffnet << ziel;
        return true;
    });
}

AssistentFenster::~AssistentFenster()
{
    // The windows go first, while their factories, the clock and the editor hook are still in
    // place.
    FensterRegister::alleEntladen();
    for (const char* name :
         {"frmLoginskriptSchritt02", "frmLoginskriptSchritt03", "frmMain", "frmSammel_Loginskript"})
        FensterartEintragen(QString::fromLatin1(name), {});
    // Both hooks hold this fixture's address and must not stay set once it is gone.
    SkriptUhrSetzen({});
    TexteditorSetzen({});
    LoginskriptZuruecksetzen();
}

QString AssistentDomaene::netlogon(const QString& datei)
{
    return QStringLiteral("\\\\DC01\\Netlogon\\") + datei;
}

QByteArray AssistentDomaene::lesen(const QString& unc) const
{
    QByteArray inhalt;
    std::ignore = fs->dateiLesen(unc, &inhalt); // a missing file reads as empty, which the callers compare
    return inhalt;
}

void AssistentDomaene::adminFreigabe()
{
    QVERIFY(fs->ordnerErstellen(QStringLiteral("C:\\Kavrilon$"), QStringLiteral("DC01")).ok());
    Freigabe f;
    f.name = QStringLiteral("Kavrilon$");
    f.pfad = QStringLiteral("C:\\Kavrilon$");
    QCOMPARE(fs->freigabeAnlegen(QStringLiteral("DC01"), f), 0);
}

QString AssistentFenster::sammelLoginskript() const
{
    QWidget* w = FensterRegister::finden(QStringLiteral("frmSammel_Loginskript"));
    auto* t = w ? w->findChild<QLineEdit*>(QStringLiteral("txtLoginskript")) : nullptr;
    // The marker keeps a window that is not loaded apart from one whose field is empty.
    return t ? t->text() : QStringLiteral("<nicht geladen>");
}

bool AssistentFenster::sichtbar(const QString& name)
{
    QWidget* w = FensterRegister::finden(name);
    return w && w->isVisible();
}
