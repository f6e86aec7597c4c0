#include "settings/einrichtung_gemeinsam.h"

#include "core/state.h"
#include "platform/adsi/ads.h"

#include <QDateTime>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

QString EinrichtungDomaenenDn(bool* ok)
{
    AdsObjekt root = AdsBinden(QStringLiteral("LDAP://") + Modul.Domaene + QStringLiteral("/RootDSE"));
    const QString dn = root.gueltig() ? root.Get(QStringLiteral("DefaultNamingContext")).toString() : QString();
    if (ok)
        *ok = !dn.isEmpty();
    return dn;
}

QWidget* EinrichtungKopf(QWidget* eltern, const QString& schritt, const QString& titel, const QString& erklaerung)
{
    auto* kopf = new QWidget(eltern);
    kopf->setObjectName(QStringLiteral("picKopf"));
    kopf->setAutoFillBackground(true);
    kopf->setBackgroundRole(QPalette::Base);
    auto* l = new QVBoxLayout(kopf);
    auto* ueberschrift = new QLabel(schritt + titel, kopf);
    ueberschrift->setObjectName(QStringLiteral("lblTitel"));
    QFont f = ueberschrift->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    ueberschrift->setFont(f);
    auto* text = new QLabel(erklaerung, kopf);
    text->setObjectName(QStringLiteral("lblErklaerung"));
    text->setWordWrap(true);
    l->addWidget(ueberschrift);
    l->addWidget(text);
    return kopf;
}

QLabel* EinrichtungSchrittLabel(QWidget* eltern, const QString& text)
{
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QStringLiteral("lblSchritt"));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QString EinrichtungKurzdatum()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

QString EinrichtungDatumZeit()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}
