#include "schoolyear/abgleichplaner.h"

#include "core/debuglog.h"
#include "core/platzhalter.h"
#include "platform/adsi/adsnamen.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

const QString kNeu = QStringLiteral("NEU");
const QString kAus = QStringLiteral("AUS");
const QString kBackslash = QStringLiteral("\\");
const QChar kTrenner(0x1f);

QString wurzelDn(const QString& pfad)
{
    return pfad.mid(7);
}

QString schluessel(const QString& nachname, const QString& vorname)
{
    return AbgleichVergleichswert(nachname) + kTrenner + AbgleichVergleichswert(vorname);
}

// The folder of an existing pupil: the base path's placeholders expanded;
// empty when class or login cannot be a folder name.
QString schuelerOrdner(const QString& basis, const QString& login, const QString& klasse, bool strukturieren,
                       int eintrag)
{
    if (!AbgleichOrdnerteilGueltig(login) ||
        (strukturieren && !klasse.isEmpty() && !AbgleichOrdnerteilGueltig(klasse)))
        return {};
    return PfadPlatzhalterErsetzen(basis, login, strukturieren ? klasse : QString(), eintrag);
}

} // namespace

QString AbgleichDatumVereinheitlicht(const QString& text)
{
    static const QRegularExpression datum(QStringLiteral("^\\s*(\\d{1,2})[./-](\\d{1,2})[./-](\\d{4})\\s*$"));
    const auto m = datum.match(text);
    if (!m.hasMatch())
        return text.trimmed();
    return QStringLiteral("%1.%2.%3")
        .arg(m.captured(1).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(3));
}

QString AbgleichVergleichswert(const QString& text)
{
    QString t = text;
    for (const QChar c : {QChar(u'"'), QChar(u'\''), QChar(u'´'), QChar(u'`'), QChar(0x2019)})
        t.remove(c);
    t = Umlaute_ersetzen(t.simplified());
    return t.toCaseFolded();
}

bool IstNeueintritt(const PlanEintrag& e)
{
    return e.KlasseAlt == kNeu && e.OUAlt.isEmpty();
}

QString AbgleichKlassenPfad(const QString& klasse, const QString& wurzel)
{
    return QStringLiteral("LDAP://OU=") + AdsDnEscapen(klasse) + QLatin1Char(',') + wurzelDn(wurzel);
}

bool AbgleichOrdnerteilGueltig(const QString& teil)
{
    return teil != QLatin1String(".") && teil != QLatin1String("..") && !teil.contains(u'\\') &&
           !teil.contains(u'/');
}

AbgleichPlan AbgleichPlanen(const QList<AbgleichSchueler>& schueler, const QList<AbgleichDateizeile>& datei,
                            const AbgleichPlanEinstellungen& e)
{
    AbgleichPlan plan;
    const int zeilen = int(datei.size());
    plan.zeileVerplant.fill(false, zeilen);
    plan.zeilenzustand.reserve(zeilen);
    for (const AbgleichDateizeile& z : datei)
        plan.zeilenzustand << z[5];

    // Two indexes over the file, built once: with and without birth date.
    QHash<QString, QList<int>> mitDatum;
    QHash<QString, QList<int>> ohneDatum;
    for (int i = 0; i < zeilen; ++i) {
        const QString name = schluessel(datei[i][0], datei[i][1]);
        ohneDatum[name].append(i);
        mitDatum[name + kTrenner + AbgleichDatumVereinheitlicht(datei[i][3])].append(i);
    }

    QSet<QString> logins;
    auto voll = [&plan] { return plan.eintraege.size() >= AbgleichPlanGrenze; };

    // Pupils of the directory.
    for (const AbgleichSchueler& s : schueler) {
        if (voll()) {
            plan.ausgelassen << s.nachname + QStringLiteral(", ") + s.vorname;
            continue;
        }
        PlanEintrag p;
        p.Nachname = s.nachname;
        p.Vorname = s.vorname;
        p.Loginname = s.loginname;
        p.ADsPath = s.adsPath;
        p.KlasseAlt = s.klasse;
        p.HomeAlt = s.home;
        p.ProfilAlt = s.profil;
        p.Geboren = s.geboren;
        p.OUAlt = s.ouAlt;
        p.Status = QStringLiteral("verplant");

        const QString name = schluessel(s.nachname, s.vorname);
        const QList<int> treffer =
            s.geboren.isEmpty() ? ohneDatum.value(name)
                                : mitDatum.value(name + kTrenner + AbgleichDatumVereinheitlicht(s.geboren));
        for (int i : treffer) {
            plan.zeileVerplant[i] = true;
            plan.zeilenzustand[i] = s.klasse;
        }
        const bool gefunden = !treffer.isEmpty();
        p.KlasseNeu = gefunden ? datei[treffer.last()][2] : kAus;
        p.HomeNeu = schuelerOrdner(e.home, p.Loginname, p.KlasseNeu, e.homesStrukturieren, 26);
        p.ProfilNeu = schuelerOrdner(e.profil, p.Loginname, p.KlasseNeu, e.profileStrukturieren, 34);
        if (e.gemeinsamesProfil)
            p.ProfilNeu = e.profil;
        if (!e.createProfile)
            p.ProfilNeu.clear();
        // A leaver keeps a computed home folder even without home folders.
        if (gefunden && !e.createHome)
            p.HomeNeu.clear();
        if (zeilen > 0) {
            if (!e.createProfile)
                p.ProfilArt = QStringLiteral("OHNE Profil");
            if (!e.createHome)
                p.ProfilArt = QStringLiteral("OHNE Home/Profil");
        }
        p.OUNeu = AbgleichKlassenPfad(p.KlasseNeu, e.ouNeu);

        int bild = 5;
        if (p.KlasseAlt == kNeu)
            bild = 3;
        if (p.KlasseNeu == p.KlasseAlt)
            bild = 8;
        if (p.KlasseNeu == kAus) {
            bild = 6;
            ++plan.austritte;
        } else if (p.OUNeu != p.OUAlt) {
            ++plan.versetzungen;
        } else {
            bild = 8;
            ++plan.sitzenbleiber;
        }
        logins.insert(p.Loginname);
        plan.eintraege << p;
        plan.bilder << bild;
    }

    // Rows that found no pupil: new pupils.
    for (int i = 0; i < zeilen; ++i) {
        if (plan.zeileVerplant[i] ||
            plan.zeilenzustand[i].compare(QLatin1String("Neu"), Qt::CaseInsensitive) != 0)
            continue;
        const AbgleichDateizeile& z = datei[i];
        if (voll()) {
            plan.ausgelassen << z[0] + QStringLiteral(", ") + z[1];
            continue;
        }
        PlanEintrag p;
        p.Nachname = z[0];
        p.Vorname = z[1];
        p.KlasseNeu = z[2];
        p.Geboren = z[3];
        p.KlasseAlt = kNeu;
        ++plan.neueintritte;

        QString login =
            LoginnameBereinigen(LoginnameBilden(z[1], z[0], z[2], e.schema, e.individuell, z[3]), e.regeln);
        if (e.dubletten && logins.contains(login)) {
            const QString stamm = login.left(19).trimmed();
            QString neu;
            for (int k = 1;; ++k) {
                neu = stamm + QString::number(k);
                if (!logins.contains(neu))
                    break;
            }
            plan.debug << QStringLiteral("Doppelter Loginname: ") + login +
                              QStringLiteral(" -> geändert auf: ") + neu;
            login = neu;
        }
        plan.debug << QStringLiteral("Neuer Loginname generiert: ") + login;
        logins.insert(login);
        p.Loginname = login;

        const QString ziel = e.organisationseinheit ? AbgleichKlassenPfad(p.KlasseNeu, e.ouNeu) : e.ouNeu;
        p.OUNeu = ziel;
        p.ADsPath = QStringLiteral("LDAP://CN=") + AdsDnEscapen(login) + QLatin1Char(',') + wurzelDn(ziel);

        const bool loginGut = AbgleichOrdnerteilGueltig(login);
        const bool klasseGut = AbgleichOrdnerteilGueltig(p.KlasseNeu);
        QString home, profil;
        if (loginGut && klasseGut) {
            const QString unter = e.homesStrukturieren && !p.KlasseNeu.trimmed().isEmpty()
                                      ? p.KlasseNeu + kBackslash + login
                                      : login;
            home = e.home + unter;
            profil = e.profil + unter;
        }
        if (e.gemeinsamesProfil) {
            profil = e.profil;
            p.ProfilArt = QStringLiteral("Gemeinsames Profil");
        }
        p.HomeNeu = home;
        p.ProfilNeu = profil;
        p.Status = QStringLiteral("verplant");
        if (!e.createProfile) {
            p.ProfilNeu.clear();
            p.ProfilArt = QStringLiteral("OHNE Profil");
        }
        if (!e.createHome) {
            p.HomeNeu.clear();
            p.ProfilArt = QStringLiteral("OHNE Home/Profil");
        }
        plan.eintraege << p;
        plan.bilder << (p.KlasseNeu == kAus ? 6 : 3);
    }

    for (const PlanEintrag& p : std::as_const(plan.eintraege)) {
        if (plan.klassenliste.size() >= AbgleichKlassenGrenze)
            break;
        if (!plan.klassenliste.contains(p.KlasseNeu))
            plan.klassenliste << p.KlasseNeu;
    }

    if (e.ouNeu != e.ouAlt) {
        auto ou = [&plan, &e](const QString& name, const QString& beschreibung) {
            if (std::any_of(plan.klassenOUsNeu.cbegin(), plan.klassenOUsNeu.cend(),
                            [&name](const AbgleichKlassenOU& k) { return k.name == name; }))
                return;
            plan.klassenOUsNeu << AbgleichKlassenOU{name, AbgleichKlassenPfad(name, e.ouNeu), beschreibung};
        };
        ou(kNeu, QStringLiteral("Klasse für Neueintritte angelegt von Kavrilon 2023 am "));
        ou(kAus, QStringLiteral("Klasse für Austritte angelegt von Kavrilon 2023 am "));
        for (const QString& k : std::as_const(plan.klassenliste))
            if (!k.trimmed().isEmpty())
                ou(k, QStringLiteral("Klasse angelegt von Kavrilon 2023 am "));
    }
    return plan;
}

int AbgleichDublettenUmbenennen(QList<PlanEintrag>& plan, int anzahl)
{
    const int n = int(qMin<qsizetype>(anzahl, plan.size()));
    auto schluessel = [](const QString& login) { return login.left(20).trimmed(); };
    QSet<QString> belegt;
    QHash<QString, QList<int>> halter;
    for (int i = 0; i < n; ++i) {
        const QString s = schluessel(plan.at(i).Loginname);
        belegt.insert(s);
        halter[s].append(i);
    }
    int umbenannt = 0;
    for (int i = 0; i < n; ++i) {
        const QString alt = schluessel(plan.at(i).Loginname);
        const QList<int> h = halter.value(alt);
        if (h.size() < 2 || alt.isEmpty() || !IstNeueintritt(plan.at(i)))
            continue;
        // The first holder keeps the name unless a directory pupil holds it.
        const bool verzeichnis =
            std::any_of(h.cbegin(), h.cend(), [&plan](int k) { return !IstNeueintritt(plan.at(k)); });
        if (!verzeichnis && h.constFirst() == i)
            continue;
        QString neu;
        for (int k = 1;; ++k) {
            const QString nummer = QString::number(k);
            neu = alt.left(20 - int(nummer.size())).trimmed() + nummer;
            if (!belegt.contains(neu))
                break;
        }
        belegt.insert(neu);
        PlanEintrag& e = plan[i];
        const QString vorher = e.Loginname;
        auto pfadFolgen = [&](QString& pfad) {
            if (!pfad.isEmpty() && pfad.endsWith(QLatin1Char('\\') + vorher))
                pfad = pfad.left(pfad.size() - vorher.size()) + neu;
        };
        pfadFolgen(e.HomeNeu);
        if (e.ProfilArt != QLatin1String("Gemeinsames Profil"))
            pfadFolgen(e.ProfilNeu);
        e.Loginname = neu;
        if (!AbgleichOrdnerteilGueltig(neu)) {
            e.HomeNeu.clear();
            e.ProfilNeu.clear();
        }
        e.ADsPath = QStringLiteral("LDAP://CN=") + AdsDnEscapen(neu) + QLatin1Char(',') + wurzelDn(e.OUNeu);
        const QString zeile =
            e.KlasseNeu + vorher + QStringLiteral(" doppelt vorhanden -> geändert auf ") + neu;
        Debuglog(zeile);
        ++umbenannt;
    }
    return umbenannt;
}
