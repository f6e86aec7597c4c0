#pragma once
// An import ended at a changing directory call as a killed process ends it,
// and the deletion by its log after the restart, as the tests of the run
// ended at each call share them.

#include "hlp_importlauf.h"

#include "cleanup/importlogdatei.h"
#include "cleanup/importlogloeschen.h"
#include "core/eigenedatei.h"
#include "core/state.h"
#include "import/importlauf.h"
#include "platform/adsi/fehlereinspeisung.h"

#include <QApplication>

// The run started with the k-th changing call ending the process right after
// it acted (k = 0: no call fails); the calls made. What a new process would
// not inherit (the wait cursor, a cancel asked for) is gone afterwards.
inline QStringList ImportBeendetBei(MeldungsSkript& meldungen, int k)
{
    Fehlereinspeisung::setzen(k, Fehlereinspeisung::Art::ZugriffVerweigert, Fehlereinspeisung::Form::Ende);
    try {
        ImportStarten(meldungen, {MB::AntwortOK, MB::AntwortOK, MB::AntwortOK});
    } catch (const Fehlereinspeisung::Prozessende&) {
    }
    const QStringList aufrufe = Fehlereinspeisung::aufrufe();
    Fehlereinspeisung::aus();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    Modul.AbbruchGewuenscht = false;
    return aufrufe;
}

// Deletes by the log of the last run (accounts only, the question answered
// Yes); nothing without a log. Its result is the state the test reads.
inline void NachImportlogLoeschen(MeldungsSkript& meldungen)
{
    const QString log = LetzterImportlauf() ? LetzterImportlauf()->ImportlogPfad : QString();
    if (log.isEmpty())
        return;
    const EigeneDateiGelesen inhalt = EigeneDateiLesen(log);
    const ImportlogVermerk vermerk = ImportlogVermerkLesen(log);
    meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
    (void)ImportlogUserLoeschen(LogeintraegeLesen(inhalt.inhalt).eintraege, UserLoeschOptionen{false, false, false},
                                false, vermerk);
}
