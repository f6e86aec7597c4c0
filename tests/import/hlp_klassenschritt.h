#pragma once
// What the tests of the login-name and class steps share: a small import file
// of twelve pupils read into the import window, with the classes "NEU", "AUS",
// "7a" and "7 a", "8b" and "8B", and a stand-in for the import window's start
// button that counts its presses.

#include "app/fensterarten.h"
#include "core/state.h"
#include "import/feldliste.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/import.h"
#include "support/testdomaene.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// Nachname;Vorname;Klasse;Geburtsdatum. Rows 1 to 12; class counts:
// NEU 2, 7a 3, "7 a" 2, 8b 2, 8B 2, AUS 1.
inline const QStringList KlassenschrittZeilen = {
    "Neumann;Lea;NEU;04.02.2014",  "Adler;Tom;7a;12.03.2012",   "Berg;Ina;7 a;30.11.2011",
    "Claus;Udo;8b;05.07.2011",     "Dorn;Eva;8B;21.01.2011",    "Ernst;Kai;AUS;14.09.2007",
    "Falk;Ole;7a;02.02.2012",      "Graf;Pia;8b;18.06.2011",    "Haas;Jan;7 a;27.04.2012",
    "Iske;Mia;NEU;09.10.2013",     "Jung;Ben;8B;23.12.2010",    "Kühn;Lina;7a;11.08.2012"};

// Writes the file, reads it into the import window (its load steps run) and
// assigns the name columns; with klasse the class column too.
inline frmImportUserText* KlassenschrittImportLesen(TestProgrammordner& ordner, bool klasse,
                                                    const QStringList& zeilen = KlassenschrittZeilen)
{
    QString text = QStringLiteral("Nachname;Vorname;Klasse;Geburtsdatum\r\n");
    for (const QString& z : zeilen)
        text += z + QStringLiteral("\r\n");
    ordner.schreiben(QStringLiteral("Import/schueler.csv"), text.toUtf8());
    Form<frmImport>();
    auto& k = Modul.Konfiguration;
    k[3] = QStringLiteral("1");
    k[90] = QStringLiteral("0");
    Modul.Importdatei = ordner.datei(QStringLiteral("Import/schueler.csv"));
    frmImportUserText& t = Form<frmImportUserText>();
    if (!t.Laden())
        return nullptr;
    BenutzerimportFelderSetzen();
    Modul.ZielfeldAnzahl = 49;
    Modul.Feldzuordnungen[3].Spalte = 1;
    Modul.Feldzuordnungen[4].Spalte = 2;
    Modul.Feldzuordnungen[5].Spalte = 4;
    Modul.Feldzuordnungen[6].Spalte = klasse ? 3 : 0;
    return &t;
}

inline frmImportUserText* KlassenschrittImportLesen(TestDomaene& dom, bool klasse,
                                                    const QStringList& zeilen = KlassenschrittZeilen)
{
    return KlassenschrittImportLesen(dom.ordner, klasse, zeilen);
}

// Counts presses of the import window's start button (made when the window
// has none yet) in place of the run, and what KonfigurationGeladen was then.
struct Startzaehler {
    int gedrueckt = 0;
    bool geladen = false;
    QString offeneFenster; // loaded step windows at the press
};

inline void StartknopfErsetzen(frmImportUserText& t, Startzaehler& z)
{
    auto* k = t.findChild<QPushButton*>(QStringLiteral("cmdStart"));
    if (!k) {
        k = new QPushButton(QStringLiteral("Import starten"), &t);
        k->setObjectName(QStringLiteral("cmdStart"));
    }
    QObject::disconnect(k, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(k, &QPushButton::clicked, k, [&z] {
        ++z.gedrueckt;
        z.geladen = Modul.KonfigurationGeladen;
        QStringList offen;
        for (const char* n : {"frmUserimportLoginnamen", "frmUserimportKlassen"})
            if (FormGeladen(QString::fromLatin1(n)))
                offen << QString::fromLatin1(n);
        z.offeneFenster = offen.join(QLatin1Char(','));
    });
}

// The check cell of data row r (from 1) of the import window.
inline bool Angehakt(frmImportUserText& t, int r)
{
    return t.Grid1->item(r, 0) && t.Grid1->item(r, 0)->checkState() == Qt::Checked;
}
