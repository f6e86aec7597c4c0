#include "platform/tabelle/tabelle.h"

#include "platform/shell/programm.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>

#include <xlsxwriter.h>

namespace {

TabellenAnwendung* g_anwendung = nullptr;
QString g_ordner;

// RGB of the first colours of the standard palette.
lxw_color_t paletteFarbe(int index)
{
    static const lxw_color_t farben[] = {0x000000, 0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF,
                                         0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x000080,
                                         0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080};
    // The library reads 0 as "no colour"; black has a value of its own.
    const lxw_color_t farbe = index >= 1 && index < int(std::size(farben)) ? farben[index] : 0x000000;
    return farbe == 0x000000 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : farbe;
}

bool gleich(const TabellenFormat& a, const TabellenFormat& b)
{
    return a.fett == b.fett && a.schriftfarbe == b.schriftfarbe && a.innenfarbe == b.innenfarbe &&
           a.muster == b.muster;
}

} // namespace

void Tabellenblatt::spaltenbreite(int spalte, double breite)
{
    if (spalte >= 1)
        m_breiten.insert(spalte, breite);
}

void Tabellenblatt::zelle(int zeile, int spalte, const QVariant& wert)
{
    if (zeile < 1 || spalte < 1)
        return;
    if (!wert.isValid() || (wert.typeId() == QMetaType::QString && wert.toString().isEmpty()))
        m_zellen.remove({zeile, spalte});
    else
        m_zellen.insert({zeile, spalte}, wert);
}

void Tabellenblatt::formatieren(int zeile1, int spalte1, int zeile2, int spalte2, const TabellenFormat& format)
{
    m_formate.append({qMin(zeile1, zeile2), qMin(spalte1, spalte2), qMax(zeile1, zeile2), qMax(spalte1, spalte2),
                      format});
}

void Tabellenblatt::auswaehlen(int zeile1, int spalte1, int zeile2, int spalte2)
{
    m_auswahl = {zeile1, spalte1, zeile2, spalte2};
}

QVariant Tabellenblatt::wert(int zeile, int spalte) const
{
    return m_zellen.value({zeile, spalte});
}

double Tabellenblatt::breite(int spalte) const
{
    return m_breiten.value(spalte, -1);
}

QString TabelleSpeichern(const Tabellenblatt& blatt, const QString& pfad)
{
    lxw_workbook_options optionen = {};
    optionen.tmpdir = nullptr;
    const QByteArray datei = QFile::encodeName(pfad);
    lxw_workbook* mappe = workbook_new_opt(datei.constData(), &optionen);
    if (!mappe)
        return QStringLiteral("Arbeitsmappe kann nicht angelegt werden: ") + pfad;
    lxw_worksheet* ws = workbook_add_worksheet(mappe, "Tabelle1");

    // One format object per distinct format.
    QList<QPair<TabellenFormat, lxw_format*>> formate;
    auto formatFuer = [&](const TabellenFormat& f) -> lxw_format* {
        for (const auto& p : formate)
            if (gleich(p.first, f))
                return p.second;
        lxw_format* x = workbook_add_format(mappe);
        if (f.fett)
            format_set_bold(x);
        if (f.schriftfarbe > 0)
            format_set_font_color(x, paletteFarbe(f.schriftfarbe));
        if (f.muster > 0)
            format_set_pattern(x, static_cast<uint8_t>(f.muster));
        if (f.innenfarbe > 0) {
            format_set_bg_color(x, paletteFarbe(f.innenfarbe));
            if (f.muster == 0)
                format_set_pattern(x, LXW_PATTERN_SOLID);
        }
        formate.append({f, x});
        return x;
    };

    for (auto it = blatt.breiten().cbegin(); it != blatt.breiten().cend(); ++it) {
        const auto spalte = static_cast<lxw_col_t>(it.key() - 1);
        if (it.value() <= 0) {
            lxw_row_col_options verborgen = {};
            verborgen.hidden = 1;
            worksheet_set_column_opt(ws, spalte, spalte, LXW_DEF_COL_WIDTH, nullptr, &verborgen);
        } else {
            worksheet_set_column(ws, spalte, spalte, it.value(), nullptr);
        }
    }

    // Each cell takes the format of the last range over it.
    QMap<QPair<int, int>, lxw_format*> zellformat;
    for (const Tabellenblatt::Bereich& b : blatt.formate()) {
        lxw_format* f = formatFuer(b.format);
        for (int z = b.zeile1; z <= b.zeile2; ++z)
            for (int s = b.spalte1; s <= b.spalte2; ++s)
                zellformat.insert({z, s}, f);
    }
    for (auto it = zellformat.cbegin(); it != zellformat.cend(); ++it)
        if (!blatt.zellen().contains(it.key()))
            worksheet_write_blank(ws, static_cast<lxw_row_t>(it.key().first - 1),
                                  static_cast<lxw_col_t>(it.key().second - 1), it.value());
    for (auto it = blatt.zellen().cbegin(); it != blatt.zellen().cend(); ++it) {
        const auto zeile = static_cast<lxw_row_t>(it.key().first - 1);
        const auto spalte = static_cast<lxw_col_t>(it.key().second - 1);
        lxw_format* f = zellformat.value(it.key(), nullptr);
        const QVariant& w = it.value();
        switch (w.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double: worksheet_write_number(ws, zeile, spalte, w.toDouble(), f); break;
        default: worksheet_write_string(ws, zeile, spalte, w.toString().toUtf8().constData(), f); break;
        }
    }
    if (blatt.auswahl().size() == 4) {
        const QList<int>& a = blatt.auswahl();
        worksheet_set_selection(ws, static_cast<lxw_row_t>(a[0] - 1), static_cast<lxw_col_t>(a[1] - 1),
                                static_cast<lxw_row_t>(a[2] - 1), static_cast<lxw_col_t>(a[3] - 1));
    }
    const lxw_error e = workbook_close(mappe);
    if (e != LXW_NO_ERROR)
        return QString::fromUtf8(lxw_strerror(e)) + QStringLiteral(": ") + pfad;
    return {};
}

void TabellenAnwendungSetzen(TabellenAnwendung* anwendung)
{
    g_anwendung = anwendung;
}

void TabellenOrdnerSetzen(const QString& ordner)
{
    g_ordner = ordner;
}

QString TabellenOrdner()
{
    return g_ordner.isEmpty() ? QDir::tempPath() + QStringLiteral("/Kavrilon") : g_ordner;
}

bool TabelleZeigen(const Tabellenblatt& blatt, const QString& name, QString* fehler, QString* pfad)
{
    const QString ordner = TabellenOrdner();
    QDir().mkpath(ordner);
    // Workbooks may hold passwords: the folder and each file are the owner's only.
    QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString datei = ordner + u'/' + name + u'_' +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")) +
                          QStringLiteral(".xlsx");
    if (pfad)
        *pfad = datei;
    {
        QFile leer(datei);
        if (leer.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            leer.close();
    }
    const QString f = TabelleSpeichern(blatt, datei);
    if (!f.isEmpty()) {
        if (fehler)
            *fehler = f;
        return false;
    }
    if (g_anwendung)
        return g_anwendung->oeffnen(datei, fehler);
    return ProgrammStarten(QStringLiteral("xdg-open"), {datei}, fehler);
}
