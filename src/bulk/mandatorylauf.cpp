/*
 * Switches roaming profiles between "ntuser.dat" and "ntuser.man", one result row per login. The
 * loop binds each account through WinNT, reads its profile path and hands two file pairs to
 * paarBehandeln, which writes into a note string and an error string shared by both pairs. The
 * error string alone decides the outcome: a user with an empty one counts as a success, even when
 * there was nothing to rename.
 */
#include "bulk/mandatorylauf.h"

#include "core/state.h"
#include "directory/kontoname.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");

// One pair of hive files: the notes appended, the rename's error kept as the
// user's last error.
void paarBehandeln(const QString& dat, const QString& man, bool verpflichtend, QString& notizen,
                   QString& fehler, SammelordnerAnzeige& a)
{
    Dateiserver& ds = DateiserverAktiv();
    const QString von = verpflichtend ? dat : man;
    const QString nach = verpflichtend ? man : dat;
    const bool quelle = ds.dateiExistiert(von);
    const bool ziel = ds.dateiExistiert(nach);
    // With both files present no note is added and the rename below is still tried; its failure
    // becomes the user's error.
    if (ziel && !quelle)
        notizen += verpflichtend ? QStringLiteral("  Profildatei war bereits mandatory!")
                                 : QStringLiteral("  Profildatei war bereits änderbar!");
    if (!ziel && !quelle)
        notizen += QStringLiteral("  Keine Profildatei im Pfad vorhanden!");
    // A missing source is no error: the note above is all that remains of this pair.
    if (!quelle)
        return;
    a.info(QStringLiteral("Benenne ") + von + QStringLiteral(" in ") + nach + QStringLiteral(" um "));
    const DateiErgebnis r = ds.dateiUmbenennen(von, nach);
    // Written only on failure, so a good second pair does not wipe the first pair's error, while a
    // second failure replaces it.
    if (!r.ok())
        fehler = r.text;
}

} // namespace

QStringList MandatorySpalten()
{
    return {QStringLiteral("Loginname"), QStringLiteral("Profildirectory"), QStringLiteral("Meldung")};
}

MandatoryErgebnis ProfileVerpflichtendSetzen(const QStringList& logins, bool verpflichtend,
                                             SammelordnerAnzeige& a)
{
    MandatoryErgebnis erg;
    a.vorbereiten(MandatorySpalten(), int(logins.size()));
    a.info(QStringLiteral("Ändere Profildatei (ntuser.*) der ausgewählten User ..."));
    for (int i = 0; i < logins.size(); ++i) {
        a.userWaehlen(i);
        const QString login = logins.at(i);
        a.info(QStringLiteral("Verbinde mich mit User ") + login + QStringLiteral(" ..."));
        QString fehler;
        QString notizen;
        QString profil;
        const QString winnt = WinntUserPfad(Modul.Domaene, login);
        AdsObjekt user = winnt.isEmpty() ? AdsObjekt() : AdsBinden(winnt);
        if (user.gueltig()) {
            profil = user.Profile();
            // An unreadable attribute must not look like an empty one: the error is kept, and the
            // cleared path keeps the renames from running on a doubtful value.
            if (user.Fehlernummer() != 0) {
                fehler = user.Fehlertext();
                profil.clear();
            }
        } else {
            fehler = user.Fehlertext().isEmpty() ? UserNichtGefunden : user.Fehlertext();
        }
        user = AdsObjekt();
        // No path without an error still ends in a success row, with this note as its text.
        if (profil.isEmpty()) {
            notizen +=
                QStringLiteral("  Es ist kein Profilpfad beim User eingetragen! Umbennen unmöglich...");
        } else {
            if (!profil.endsWith(u'\\'))
                profil += u'\\';
            paarBehandeln(profil + QStringLiteral("ntuser.dat"), profil + QStringLiteral("ntuser.man"),
                          verpflichtend, notizen, fehler, a);
            // The separator has to go before ".V2" is added: "\\srv\p\anna\" becomes
            // "\\srv\p\anna", giving "\\srv\p\anna.V2\ntuser.dat". The row shows the path in this
            // form too.
            profil.chop(1);
            paarBehandeln(profil + QStringLiteral(".V2\\ntuser.dat"),
                          profil + QStringLiteral(".V2\\ntuser.man"), verpflichtend, notizen, fehler, a);
        }
        if (fehler.isEmpty()) {
            ++erg.erfolg;
            a.zeile(login, 6,
                    {profil, notizen.isEmpty() ? QStringLiteral("erfolgreich umbenannt!") : notizen});
        } else {
            ++erg.fehler;
            erg.fehlertext += fehler + CrLf;
            a.zeile(login, 5, {profil, QStringLiteral("Fehler! ") + fehler});
        }
        AdsFehlerLoeschen();
    }
    a.fehler(erg.fehler);
    a.abschliessen(QString::number(erg.erfolg) + QStringLiteral(" von ") + QString::number(logins.size()) +
                   QStringLiteral(" Datensätzen geändert"));
    return erg;
}
