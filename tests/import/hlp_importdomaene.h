#pragma once
// The domain the import window tests work in: file dialogs answered by a
// script, the secrets file and Config/Forms in the program folder, the domain
// of that name with DC01 and its home and profile shares, the import windows
// entered. Ending it unloads the windows and forgets the import window values,
// the save action and the secrets file.

#include "app/fenster.h"
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "import/import.h"
#include "support/testdomaene.h"

#include <QDir>

struct ImportDomaene : TestDomaene {
    DateiDialogSkript dialoge;

    explicit ImportDomaene(const QString& domaene)
    {
        GeheimnisDateiSetzen(pfad(QStringLiteral("geheim/g.ini")));
        QDir().mkpath(pfad(QStringLiteral("Config/Forms")));
        Modul.Domaene = domaene;
        Modul.Domaenencontroller = QStringLiteral("DC01");
        Modul.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
        Modul.PfadProfile = QStringLiteral("\\\\DC01\\Profile\\");
        ImportFensterEintragen();
    }
    ~ImportDomaene()
    {
        FensterRegister::alleEntladen();
        ImportFensterWerteSetzen(nullptr);
        KonfigurationGespeichertAktionSetzen({});
        GeheimnisDateiSetzen(QString());
    }

    QString pfad(const QString& relativ) const { return ordner.datei(relativ); }
};
