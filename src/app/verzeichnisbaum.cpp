#include "app/verzeichnisbaum.h"

#include "core/gui/listendateien.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

constexpr int kGroesster16 = 32767;

// End of the first RDN: the first comma that is not escaped; -1 for none.
int rdnEnde(const QString& dn)
{
    for (int i = 0; i < dn.size(); ++i) {
        const QChar c = dn.at(i);
        if (c == u'\\')
            ++i;
        else if (c == u',')
            return i;
    }
    return -1;
}

// "OU=7a" from "OU=7a,OU=Schueler,...": the type and the unescaped value.
QString anzeigename(const QString& dn, int ende)
{
    const QString rdn = ende < 0 ? dn : dn.left(ende);
    if (!rdn.contains(u'\\'))
        return rdn;
    QList<AdsRdn> teile;
    if (!AdsDnZerlegen(rdn, teile) || teile.isEmpty())
        return rdn;
    return teile.first().typ + u'=' + teile.first().wert;
}

QString klasseVon(const AdsAttributliste& a)
{
    const QVariantList k = a.werte(QStringLiteral("objectClass"));
    return k.isEmpty() ? QString() : k.last().toString();
}

Verzeichnisbaum::Objekt objektAus(const AdsAttributliste& a, int* ende = nullptr)
{
    const QString dn = a.erster(QStringLiteral("distinguishedName")).toString();
    const int e = rdnEnde(dn);
    if (ende)
        *ende = e;
    return {dn, anzeigename(dn, e), klasseVon(a), a.erster(QStringLiteral("sAMAccountName")).toString()};
}

} // namespace

QString BaumBildSchluessel(const QString& klasse)
{
    if (klasse == u"user")
        return QStringLiteral("User");
    if (klasse == u"computer")
        return QStringLiteral("Computer");
    if (klasse == u"group")
        return QStringLiteral("Group");
    return QStringLiteral("OUzu");
}

bool BaumKlasseOeffnen(const QString& klasse)
{
    return klasse == u"container" || klasse == u"organizationalUnit";
}

void BaumZaehlerErhoehen(int& zaehler)
{
    if (zaehler < kGroesster16)
        ++zaehler;
}

void BaumZaehlerErhoehen(qint16& zaehler)
{
    if (zaehler < kGroesster16)
        ++zaehler;
}

Verzeichnisbaum::Verzeichnisbaum(QTreeWidget* baum) : m_baum(baum)
{
    // Nodes already in the tree keep their keys.
    std::function<void(QTreeWidgetItem*)> merken = [&](QTreeWidgetItem* k) {
        m_knoten.insert(k->data(0, Baumrolle::Schluessel).toString(), k);
        for (int i = 0; i < k->childCount(); ++i)
            merken(k->child(i));
    };
    for (int i = 0; i < m_baum->topLevelItemCount(); ++i)
        merken(m_baum->topLevelItem(i));
}

namespace {

QTreeWidgetItem* neuerKnoten(const QString& schluessel, const QString& text, const QString& bild,
                             const std::function<QIcon(const QString&)>& bildFuer)
{
    auto* k = new QTreeWidgetItem;
    k->setText(0, text);
    k->setData(0, Baumrolle::Schluessel, schluessel);
    k->setData(0, Baumrolle::Bild, bild);
    if (bildFuer)
        k->setIcon(0, bildFuer(bild));
    return k;
}

} // namespace

QTreeWidgetItem* Verzeichnisbaum::wurzelAnlegen(const QString& schluessel, const QString& text,
                                                const QString& bild)
{
    if (!m_baum || m_knoten.contains(schluessel))
        return nullptr;
    QTreeWidgetItem* k = neuerKnoten(schluessel, text, bild, bildFuer);
    m_baum->addTopLevelItem(k);
    m_knoten.insert(schluessel, k);
    return k;
}

QTreeWidgetItem* Verzeichnisbaum::knotenAnlegen(const QString& eltern, const QString& schluessel,
                                                const QString& text, const QString& bild)
{
    QTreeWidgetItem* e = m_knoten.value(eltern);
    if (!e || !m_baum || m_knoten.contains(schluessel))
        return nullptr;
    QTreeWidgetItem* k = neuerKnoten(schluessel, text, bild, bildFuer);
    e->addChild(k);
    m_knoten.insert(schluessel, k);
    return k;
}

QTreeWidgetItem* Verzeichnisbaum::knoten(const QString& schluessel) const
{
    return m_knoten.value(schluessel);
}

bool Verzeichnisbaum::schnappschuss(const QString& server, const QString& dn)
{
    m_kinder.clear();
    m_schnappschuss = false;
    AdsBackend* be = AdsBackendAktuell();
    if (!be)
        return false;
    AdsLdapSuche s;
    s.basisDn = dn;
    s.attribute = {QStringLiteral("objectClass")};
    if (userMitLogin)
        s.attribute << QStringLiteral("sAMAccountName");
    s.bereich = AdsBereich::Baum;
    s.seitengroesse = 1000;
    QList<AdsAttributliste> treffer;
    if (be->suchen(server, s, treffer))
        return false;
    // Children by their parent's DN as the directory spells it (lower case).
    for (const AdsAttributliste& a : std::as_const(treffer)) {
        int ende = -1;
        Objekt o = objektAus(a, &ende);
        if (o.dn.isEmpty() || ende < 0)
            continue;
        m_kinder[o.dn.mid(ende + 1).toLower()].append(std::move(o));
    }
    // The base as the caller wrote it may be spelled otherwise (case, blanks, escapes).
    m_basis = dn.toLower();
    if (!m_kinder.contains(m_basis)) {
        const QString gesucht = AdsDnSchluessel(dn);
        for (auto it = m_kinder.cbegin(); it != m_kinder.cend(); ++it)
            if (AdsDnSchluessel(it.key()) == gesucht) {
                m_basis = it.key();
                break;
            }
    }
    m_schnappschuss = true;
    return true;
}

QList<Verzeichnisbaum::Objekt> Verzeichnisbaum::kinder(const QString& server, const QString& dn)
{
    if (m_schnappschuss)
        return m_kinder.value(dn.toLower());
    QList<Objekt> aus;
    AdsBackend* be = AdsBackendAktuell();
    if (!be)
        return aus;
    AdsLdapSuche s;
    s.basisDn = dn;
    s.attribute = {QStringLiteral("objectClass")};
    if (userMitLogin)
        s.attribute << QStringLiteral("sAMAccountName");
    s.bereich = AdsBereich::Ebene;
    QList<AdsAttributliste> treffer;
    if (be->suchen(server, s, treffer))
        return aus;
    for (const AdsAttributliste& a : std::as_const(treffer))
        aus.append(objektAus(a));
    return aus;
}

void Verzeichnisbaum::ContainerToTree(const QString& ADsContainer, const QString& Branch, int Beziehung)
{
    Q_UNUSED(Beziehung) // always a child of Branch
    const AdsPfad pfad = AdsPfadZerlegen(ADsContainer);
    if (pfad.art != AdsPfad::LdapObjekt)
        return;
    if (schnappschuss(pfad.server, pfad.dn))
        fuellen(pfad.server, m_basis, Branch);
    else
        fuellen(pfad.server, pfad.dn, Branch);
    m_kinder.clear();
    m_schnappschuss = false;
}

void Verzeichnisbaum::fuellen(const QString& server, const QString& dn, const QString& branch)
{
    const QList<Objekt> liste = kinder(server, dn);
    QList<QString> pfade;
    pfade.reserve(liste.size());
    int seitDemLetztenMal = 0;
    for (const Objekt& o : liste) {
        if (m_angehalten || !m_baum)
            return;
        const QString bild = BaumBildSchluessel(o.klasse);
        if (userZaehlen && o.klasse == u"user")
            BaumZaehlerErhoehen(Modul.UserZaehler);
        if (jeObjekt)
            jeObjekt(o.name);
        const QString schluessel = AdsLdapPfad(server, o.dn);
        pfade.append(schluessel);
        if (!knotenFuer || knotenFuer(o.klasse)) {
            const bool mitLogin = userMitLogin && o.klasse == u"user";
            QTreeWidgetItem* k = knotenAnlegen(branch, schluessel, mitLogin ? o.login : o.name, bild);
            if (k && mitHaken)
                k->setCheckState(0, Qt::Unchecked);
        }
        if (++seitDemLetztenMal > 10) {
            seitDemLetztenMal = 0;
            if (zwischendurch)
                zwischendurch();
        }
        BaumZaehlerErhoehen(Modul.ObjektZaehler);
    }
    for (int i = 0; i < liste.size() && !m_angehalten && m_baum; ++i)
        if (oeffnenFuer ? oeffnenFuer(liste.at(i).klasse) : BaumKlasseOeffnen(liste.at(i).klasse))
            fuellen(server, liste.at(i).dn, pfade.at(i));
}
