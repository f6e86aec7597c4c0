#include "import/importkonfiguration.h"

#include "core/ansi.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importdatensatz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>

#include <cmath>

namespace {

bool istGeheim(int zeile)
{
    for (const int z : KonfigurationGeheimeZeilen)
        if (z == zeile)
            return true;
    return false;
}

QString haken(const QCheckBox* c)
{
    return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

std::optional<QStringList> KonfigurationsdateiPruefen(const QString& pfad)
{
    bool ok = false;
    const QStringList zeilen = AnsiDateiLesen(pfad, &ok);
    if (!ok || zeilen.isEmpty() || !zeilen.first().contains(QStringLiteral("Konfigurationsdatei")))
        return std::nullopt;
    for (const QString& z : zeilen)
        if (z.contains(QChar(u'\0')))
            return std::nullopt;
    return zeilen;
}

bool ImportKonfigurationEinlesen(const QString& pfad)
{
    const std::optional<QStringList> zeilen = KonfigurationsdateiPruefen(pfad);
    if (!zeilen)
        return false;
    auto& k = Modul.Konfiguration;
    const auto vorher = k;
    bool gleich = KonfigurationsdateiLesen(pfad, 2);
    // The file is read a second time; it must still be the file that was checked.
    const int ende = int(qMin<qsizetype>(zeilen->size(), KonfigurationZeilen));
    for (int n = 2; gleich && n <= ende; ++n) {
        const QString& z = zeilen->at(n - 1);
        if (!(istGeheim(n) && z.isEmpty()) && k[n] != z)
            gleich = false;
    }
    if (!gleich)
        k = vorher;
    return gleich;
}

std::optional<qint32> GanzzahlAusText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double zahl = QLocale(QLocale::German, QLocale::Germany).toDouble(t, &ok);
    if (!ok || !std::isfinite(zahl))
        return std::nullopt;
    // The default rounding mode takes halves to the even neighbour.
    const double gerundet = std::nearbyint(zahl);
    if (gerundet < -2147483648.0 || gerundet > 2147483647.0)
        return std::nullopt;
    return qint32(gerundet);
}

QString FeldzuordnungText(int anzahl)
{
    const int bis = qBound(0, anzahl, int(Modul.Feldzuordnungen.size()) - 1);
    QString text;
    for (int i = 1; i <= bis; ++i)
        text += QString::number(Modul.Feldzuordnungen[i].Spalte) + QLatin1Char(';');
    return text;
}

QString SchreibfehlerBeschreibung(const QString& pfad)
{
    if (pfad.isEmpty())
        return QStringLiteral("Ungültiger Dateiname");
    const QFileInfo datei(pfad);
    const QFileInfo ordner(datei.absolutePath());
    if (!ordner.isDir())
        return QStringLiteral("Pfad nicht gefunden");
    if (datei.isDir())
        return QStringLiteral("Fehler beim Zugriff auf Pfad/Datei");
    if (!ordner.isWritable() || (datei.exists() && !datei.isWritable()))
        return QStringLiteral("Zugriff verweigert");
    return QStringLiteral("Fehler beim Zugriff auf Pfad/Datei");
}

QString KonfigurationsdateiMitEndung(const QString& pfad)
{
    if (pfad.isEmpty() || !QFileInfo(pfad).suffix().isEmpty())
        return pfad;
    return pfad + QStringLiteral(".cfg");
}

void ImportFensterBereitstellen()
{
    const auto vorher = Modul.Konfiguration;
    Form<frmImport>();
    Form<frmImportUserText>();
    Modul.Konfiguration = vorher;
}

QString ListenText(QListWidget* liste, bool auswaehlen)
{
    QStringList eintraege;
    for (int i = 0; i < liste->count(); ++i) {
        if (auswaehlen)
            liste->setCurrentRow(i);
        eintraege << liste->item(i)->text();
    }
    return eintraege.join(QLatin1Char(','));
}

QString WorkstationText(frmImport& f, bool auswaehlen, bool trimmen)
{
    if (f.chkAlleWorkstations->isChecked())
        return QString();
    const QString text = ListenText(f.lstWorkstations, auswaehlen);
    return trimmen ? text.trimmed() : text;
}

bool ImportZeileUebernehmen(frmImport& f, int n)
{
    const ImportZeile* e = ImportZeileFuer(n);
    if (!e)
        return false;
    const std::optional<QString> wert = ImportWertLesen(&f, *e);
    if (!wert)
        return false;
    Modul.Konfiguration[n] = *wert;
    return true;
}

bool ImportTextZeileUebernehmen(frmImportUserText& t, int n)
{
    auto& k = Modul.Konfiguration;
    switch (n) {
    case 2: k[n] = t.txtTrennzeichen->text(); return true;
    case 3: k[n] = haken(t.chkFeldnamen); return true;
    case 4: k[n] = FlagText(t.optTextbegJA->isChecked()); return true;
    case 5: k[n] = FlagText(t.optTextbegNein->isChecked()); return true;
    case 9: k[n] = t.txtAnzeigename->text(); return true;
    case 72: k[n] = t.cmbExchangeserver->currentText(); return true;
    case 74: k[n] = t.txtExchangeOrganisation->text(); return true;
    case 75: k[n] = t.cmbExchangeSpeichergruppe->currentText(); return true;
    case 76: k[n] = t.txtExchangeMailboxstore->text(); return true;
    case 77:
    case 78:
    case 79:
    case 80:
    case 81: {
        const QLineEdit* felder[] = {t.txtExchangeOutGoingLimit, t.txtExchangeIncomingLimit,
                                     t.txtExchangeStoreQuota, t.txtExchangeOverQuotaLimit,
                                     t.txtExchangeHardLimit};
        const std::optional<qint32> zahl = GanzzahlAusText(felder[n - 77]->text());
        if (!zahl)
            return false;
        k[n] = QString::number(*zahl);
        return true;
    }
    case 82: k[n] = t.txtExchangeSMTP->text(); return true;
    case 83: k[n] = haken(t.chkExchange); return true;
    case 84: k[n] = haken(t.chkExchangeDefault); return true;
    case 89: k[n] = haken(t.chk20Zeichen); return true;
    case 90: k[n] = haken(t.chkUmlaute); return true;
    case 91: k[n] = haken(t.chkLeerzeichen); return true;
    case 92: k[n] = haken(t.chkSonderzeichen); return true;
    case 93: k[n] = haken(t.chkTerminalserveraktiv); return true;
    case 94: k[n] = t.cmbTSDrive->currentText(); return true;
    case 95: k[n] = t.txtTerminalserverPfadHomes->text(); return true;
    case 96: k[n] = t.txtTerminalserverPfadProfile->text(); return true;
    case 97: k[n] = FlagText(t.optLaufendeNummer->isChecked()); return true;
    case 98: k[n] = FlagText(t.optExistierendeUebergehen->isChecked()); return true;
    case 99: k[n] = FlagText(t.optExistierendeUpdaten->isChecked()); return true;
    default: return false;
    }
}

Sanduhr::Sanduhr()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

Sanduhr::~Sanduhr()
{
    QGuiApplication::restoreOverrideCursor();
}
