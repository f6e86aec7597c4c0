#include "schoolyear/schuelerordner.h"

#include "directory/eigenerordner.h"
#include "directory/ordner.h"
#include "directory/ordnerschutz.h"
#include "schoolyear/versetzungsordner.h"

bool EigenerSchuelerordner(const QString& ordner, const QString& loginname, QString* grund)
{
    auto nein = [grund](const QString& text) {
        if (grund)
            *grund = text;
        return false;
    };
    const QString login = loginname.trimmed();
    if (!OrdnerGehoertUser(ordner, login))
        return nein(QStringLiteral("kein Ordner von ") + login);
    const QString schutz = OrdnerGeschuetzt(ordner, login);
    if (!schutz.isEmpty())
        return nein(schutz);
    return true;
}

QString SchuelerordnerVerschieben(const QString& quelle, const QString& ziel, const QString& loginname,
                                  bool* eigen)
{
    QString grund;
    const bool ja = EigenerSchuelerordner(quelle, loginname, &grund);
    if (eigen)
        *eigen = ja;
    if (!ja)
        return quelle + QStringLiteral(": ") + grund;
    ElternordnerAnlegen(ziel);
    return OrdnerVerschieben(quelle, ziel);
}
