#include "testsupport.h"

#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

TestProgrammordner::TestProgrammordner()
{
    ModulZuruecksetzen();
    ProgrammpfadSetzen(m_dir.path());
}

TestProgrammordner::~TestProgrammordner()
{
    ModulZuruecksetzen();
}

QString TestProgrammordner::pfad() const
{
    return Modul.Programmpfad;
}

QString TestProgrammordner::datei(const QString& relativ) const
{
    return m_dir.path() + QLatin1Char('/') + relativ;
}

void TestProgrammordner::schreiben(const QString& relativ, const QByteArray& inhalt) const
{
    const QString p = datei(relativ);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(p));
    f.write(inhalt);
}

QByteArray TestProgrammordner::lesen(const QString& relativ) const
{
    QFile f(datei(relativ));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

MeldungsSkript::MeldungsSkript() : m_vorher(MeldungsAnzeigeAktuell())
{
    MeldungsAnzeigeSetzen(this);
}

MeldungsSkript::~MeldungsSkript()
{
    MeldungsAnzeigeSetzen(m_vorher);
}

int MeldungsSkript::zeigen(const QString& text, int stil, const QString& titel)
{
    gezeigt.append({text, stil, titel});
    if (!antworten.isEmpty())
        return antworten.takeFirst();
    // The buttons of each set in their order; the default one as Return takes it.
    static const QList<QList<int>> saetze{{MB::AntwortOK},
                                          {MB::AntwortOK, MB::AntwortCancel},
                                          {MB::AntwortAbort, MB::AntwortRetry, MB::AntwortIgnore},
                                          {MB::AntwortYes, MB::AntwortNo, MB::AntwortCancel},
                                          {MB::AntwortYes, MB::AntwortNo},
                                          {MB::AntwortRetry, MB::AntwortCancel}};
    const QList<int>& knoepfe = saetze.value(stil & 0x0F, saetze.first());
    const int vorgewaehlt = (stil >> 8) & 0x3;
    return knoepfe.value(vorgewaehlt < knoepfe.size() ? vorgewaehlt : 0);
}

QStringList MeldungsSkript::texte() const
{
    QStringList t;
    for (const auto& g : gezeigt)
        t << g.text;
    return t;
}

QStringList MeldungsSkript::abholen()
{
    QStringList t;
    for (const auto& g : std::as_const(gezeigt))
        t << QString::number(g.stil) + u'|' + g.titel + u'|' + g.text;
    gezeigt.clear();
    return t;
}

DateiDialogSkript::DateiDialogSkript() : m_vorher(DateiDialogAnzeigeAktuell())
{
    DateiDialogAnzeigeSetzen(this);
}

DateiDialogSkript::~DateiDialogSkript()
{
    DateiDialogAnzeigeSetzen(m_vorher);
}

QString DateiDialogSkript::naechste(const QString& t)
{
    titel.append(t);
    return antworten.isEmpty() ? QString() : antworten.takeFirst();
}

QString DateiDialogSkript::oeffnen(const QString& t, const QString&, const QString&)
{
    return naechste(t);
}

QString DateiDialogSkript::speichern(const QString& t, const QString&, const QString&)
{
    return naechste(t);
}

QString DateiDialogSkript::ordner(const QString& t, const QString&)
{
    return naechste(t);
}

bool UnterCi()
{
    return qgetenv("CI") == "true";
}

QString Testdaten(const QString& relativ)
{
    QString basis = qEnvironmentVariable("KAV_TESTDATA");
    if (basis.isEmpty())
        basis = QStringLiteral(KAV_TESTDATA_DIR);
    return basis + QLatin1Char('/') + relativ;
}

QString DebuglogText()
{
    QFile f(DebuglogPfad());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray daten = f.readAll();
    return daten.startsWith(Utf8Marke()) ? QString::fromUtf8(daten.mid(Utf8Marke().size()))
                                         : AnsiDekodieren(daten);
}

QStringList DebuglogTexte()
{
    QStringList aus;
    for (const QString& z : AnsiDateiLesen(DebuglogPfad())) {
        if (z.indexOf(QLatin1String(" - ")) == 20)
            aus << z.mid(23);
    }
    return aus;
}

void DebuglogLeeren()
{
    QFile::remove(DebuglogPfad());
}
