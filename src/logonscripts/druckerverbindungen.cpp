/*
 * Builds the printer section as text: a fixed head and tail around one block for each list row,
 * with the row's condition translated by BedingungPruefen.
 */
#include "logonscripts/druckerverbindungen.h"

#include "logonscripts/netzlaufwerke.h"

namespace {

const QString ZweiBlanks = QStringLiteral("  ");

QString literal(const QString& wert)
{
    return u'"' + VbsWertEscapen(wert) + u'"';
}

} // namespace

Abschnittsbau DruckerAbschnitt(const QList<Druckerverbindung>& zeilen)
{
    Abschnittsbau bau;
    // Written even for an empty list. UsernameGesetzt searches for the Username line, so its
    // wording must stay the same in both places.
    bau.kopf = {
        ZweiBlanks,
        Bannerzeile(QStringLiteral("' ##### NETZDRUCKER verbinden "), u'#', 98),
        QStringLiteral("' # ->  Freigegebene Drucker werden lokal verknüpft"),
        Bannerzeile(QStringLiteral("' "), u'#', 98),
        ZweiBlanks,
        QStringLiteral("Computername = wshNetwork.Computername"),
        QStringLiteral("Domainname = winNTInfo.DomainName"),
        QStringLiteral("Username = winNTInfo.Username"),
        ZweiBlanks,
    };
    for (const Druckerverbindung& d : zeilen) {
        QStringList b;
        b << BedingteKopfzeile(d.pfad, !d.bedingung.isEmpty());
        const Bedingungsblock c = BedingungPruefen(d.bedingung, Bedingungsziel::Drucker);
        // A condition that is not recognised leaves only the comment and the blank line, so the
        // printer is connected for nobody rather than for everybody.
        if (c.bekannt) {
            b << c.oeffnen;
            b << c.einzug + QStringLiteral("wshNetwork.AddWindowsPrinterConnection ") + literal(d.pfad);
            // The default is set after the connection and inside the same condition.
            if (d.standard == DruckerStandard)
                b << c.einzug + QStringLiteral("wshNetwork.SetDefaultPrinter ") + literal(d.pfad);
            b << c.schliessen;
        }
        b << QStringLiteral("   ");
        bau.bloecke << b;
    }
    bau.fuss = {
        ZweiBlanks,
        Bannerzeile(QStringLiteral("' ----- Ende Netzdrucker verbinden "), u'-', 97),
        ZweiBlanks,
    };
    return bau;
}
