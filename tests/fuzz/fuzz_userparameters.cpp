// userParameters values as other programs leave them: read, and written back
// with the terminal-server settings; what is written reads back.
#include "directory/terminalserver.h"
#include "fuzz_gemeinsam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QString t = fuzz::text(daten, groesse);
    const TsUserParameter p = TsUserParameter::aus(t);
    p.alsText();
    TerminalserverEinstellungen e = TerminalserverWerteLesen(t);
    e.TerminalServicesHomeDirectory = QStringLiteral("\\\\dc01\\tshome\\") + t.left(64);
    e.AllowLogon = !e.AllowLogon;
    bool ok = false;
    const QString neu = TerminalserverWerteSchreiben(t, e, &ok);
    if (ok) {
        fuzz::pruefen(TsUserParameter::aus(neu).gueltig(), "written value is no property list");
        const TerminalserverEinstellungen z = TerminalserverWerteLesen(neu);
        fuzz::pruefen(z.AllowLogon == e.AllowLogon, "logon flag lost");
    }
    return 0;
}
