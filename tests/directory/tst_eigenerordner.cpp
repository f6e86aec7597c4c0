// The rule for "this existing folder is the user's own": the last path part
// equals the login, with or without "$" and a profile version suffix.
#include "directory/eigenerordner.h"

#include <QTest>

namespace {

void fall(const char* name, const char* ordner, const char* login, bool eigen)
{
    QTest::newRow(name) << QString::fromLatin1(ordner) << QString::fromLatin1(login) << eigen;
}

} // namespace

class TestEigenerOrdner : public QObject {
    Q_OBJECT
private slots:
    void gehoertUser_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("eigen");
        fall("gleich", "\\\\DC01\\Homes\\anna", "anna", true);
        fall("Gross/klein", "\\\\DC01\\Homes\\Anna", "aNNA", true);
        fall("Dollar", "\\\\DC01\\Homes\\anna$", "anna", true);
        fall("Backslash am Ende", "\\\\DC01\\Homes\\anna\\\\", "anna", true);
        fall("Schraegstriche", "//DC01/Homes/anna/", "anna", true);
        fall("lokaler Pfad", "D:\\Homes\\7a\\anna", "anna", true);
        fall("V2", "\\\\DC01\\Profile$\\anna.V2", "anna", true);
        fall("v6 klein", "\\\\DC01\\Profile$\\anna.v6", "anna", true);
        fall("V2 mit Dollar", "\\\\DC01\\Profile$\\anna.V2$", "anna", true);
        fall("Login mit Leerzeichen", "\\\\DC01\\Homes\\anna", " anna ", true);
        fall("Login mit Punkt", "\\\\DC01\\Homes\\anna.m", "anna.m", true);
        fall("fremdes Home", "\\\\DC01\\Homes\\hannah", "anna", false);
        fall("fremdes Profil", "\\\\DC01\\Profile$\\hannah", "anna", false);
        fall("fremdes Profil V2", "\\\\DC01\\Profile$\\hannah.V2", "anna", false);
        fall("Klassenordner", "\\\\DC01\\Homes\\7a", "a", false);
        fall("laengerer Login", "\\\\DC01\\Homes\\anna", "annabell", false);
        fall("Praefix", "\\\\DC01\\Homes\\johanna", "ann", false);
        fall("Login nur im Elternordner", "\\\\DC01\\anna\\daten", "anna", false);
        fall("V1", "\\\\DC01\\Profile$\\anna.V1", "anna", false);
        fall("V7", "\\\\DC01\\Profile$\\anna.V7", "anna", false);
        fall("anderer Zusatz", "\\\\DC01\\Profile$\\anna.alt", "anna", false);
        fall("Dollar vor Zusatz", "\\\\DC01\\Profile$\\anna$.V2", "anna", false);
        fall("zwei Dollar", "\\\\DC01\\Homes\\anna$$", "anna", false);
        fall("Freigabe selbst", "\\\\DC01\\Homes", "anna", false);
        fall("leerer Login", "\\\\DC01\\Homes\\", "", false);
        fall("Login Punkt-Punkt", "\\\\DC01\\Homes\\..", "..", false);
        fall("leerer Ordner", "", "anna", false);
    }
    void gehoertUser()
    {
        QFETCH(QString, ordner);
        QFETCH(QString, login);
        QFETCH(bool, eigen);
        QCOMPARE(OrdnerGehoertUser(ordner, login), eigen);
    }
};

QTEST_GUILESS_MAIN(TestEigenerOrdner)
#include "tst_eigenerordner.moc"
