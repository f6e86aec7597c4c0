#include "app/containerauswahl.h"

#include "app/fenster.h"
#include "app/fensterarten.h"
#include "core/state.h"

#include <QLabel>

void ContainerauswahlZeigen(const QString& aufrufer, const QString& info, bool mitFormular,
                            const QString& kopf)
{
    const QString picker = QStringLiteral("frmDirectoryAuswahl");
    Modul.AufrufendesFormular = aufrufer;
    if (!FensterZeigen(picker))
        return;
    QWidget* auswahl = FensterRegister::finden(picker);
    if (!auswahl)
        return;
    const std::pair<const char*, QString> texte[] = {
        {"lblHeader", kopf},
        {"lblInfo", info},
        {"lblFormular", aufrufer},
    };
    for (const auto& [name, text] : texte)
        if (mitFormular || qstrcmp(name, "lblFormular") != 0)
            if (auto* l = auswahl->findChild<QLabel*>(QLatin1String(name)))
                l->setText(text);
}
