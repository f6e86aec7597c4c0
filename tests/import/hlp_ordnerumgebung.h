#pragma once
// The domain and file server of the import run's folder cases, on the
// embedded servers or on the Samba domain controller of the test script
// (the shared DateiserverUmgebung), and the run log's lines.
#include "support/dateiserverumgebung.h"

#include "directory/gruppen.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>

inline namespace ordnerumgebung {

const QString CrLf = QStringLiteral("\r\n");

inline QStringList logTexte(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList texte;
    for (const QString& z : QString::fromLatin1(f.readAll()).split(CrLf)) {
        const int i = z.indexOf(QLatin1String(" - "));
        if (!z.isEmpty())
            texte << (i == 20 ? z.mid(23) : z);
    }
    return texte;
}

// One case: embedded DC01 with drive D: and the domain schule.local, or the
// Samba DC with an OU and a folder of the case's own.
class OrdnerUmgebung : public DateiserverUmgebung {
public:
    explicit OrdnerUmgebung(bool samba) : DateiserverUmgebung(samba, QStringLiteral("ordner")) {}

    // Paths, share names, logins and classes of the cases' text as they are
    // here: the names marked, "DC01" the server, "D:\" the case's folder.
    QString ort(QString s) const
    {
        if (!samba)
            return s;
        static const QRegularExpression namen(
            QStringLiteral("(?<![A-Za-z0-9])(mayer|huber|hannah|johanna|anna|a|7a|5a|6b|Lehrer|Sekretariat|"
                           "Homes|Profile|Tausch|TS|Andere|Alle|Skripte)"
                           "(?![A-Za-z0-9])"));
        s.replace(namen, QStringLiteral("\\1") + kennung);
        s.replace(QStringLiteral("\\\\DC01\\"), QStringLiteral("\\\\") + server + u'\\');
        if (s.startsWith(QLatin1String("D:\\"), Qt::CaseInsensitive))
            s = wurzel + s.mid(3);
        return s;
    }
};

// The import window's settings the folder cases start from: pupils into
// `container`, log "Import.log", a fixed password any domain's policy accepts,
// no home, profile or quota, no extra rights, plain logins; each case ticks
// what it is about.
inline void importGrundeinstellungen(const QString& container)
{
    frmImport& s = Form<frmImport>();
    s.txtContainer->setText(container);
    s.txtLogfile->setText(QStringLiteral("Import.log"));
    s.chkCreateHome->setChecked(false);
    s.chkCreateProfile->setChecked(false);
    s.chkGemeinsamesProfil->setChecked(false);
    s.chkDiskquota->setChecked(false);
    s.chkPasswort->setChecked(true);
    s.optFest->setChecked(true);
    s.txtPasswort->setText(QStringLiteral("Herbst-2026!x"));
    s.chkAdmin->setChecked(false);
    s.chkAdmins->setChecked(false);
    s.lstZugriffGruppen->clear();
    s.optFull_User->setChecked(true);
    s.optNoUserLimit->setChecked(true);
    for (QCheckBox* k : {s.chkXP, s.chkV2, s.chkV4, s.chkV5, s.chkV6})
        k->setChecked(false);
    frmImportUserText& t = Form<frmImportUserText>();
    t.chkLeerzeichen->setChecked(false);
    t.chkSonderzeichen->setChecked(false);
    t.chkUmlaute->setChecked(false);
    t.chk20Zeichen->setChecked(false);
    t.chkTerminalserveraktiv->setChecked(false);
    t.optLaufendeNummer->setChecked(true);
}

} // namespace ordnerumgebung
