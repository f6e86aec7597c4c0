// Password options: the security-descriptor rule for "cannot change the
// password", the never-expires bit and the must-change flag on the embedded
// domain, with their debug-log lines.
#include "core/debuglog.h"
#include "core/state.h"
#include "directory/passwortoptionen.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "support/adsweiterleitung.h"
#include "support/testdomaene.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The naming context for the DNs below. It must be defined before kUserDn, which is built from it
// during static initialisation in file order.
const QString kDomaene = QStringLiteral("DC=schule,DC=local");
const QString kUserDn = QStringLiteral("CN=Anna Meier,CN=Users,") + kDomaene;
// The object type GUID as it lies in an access entry: the first three groups are little-endian, so
// the text form of the GUID has those bytes swapped. Because of this, aces() can compare raw bytes
// without converting.
const QByteArray kKennwortAendern = QByteArray::fromHex("531a72ab2f1ed011981900aa0040529b");

// Descriptors store their numbers with the low byte first. For example, le16(0x8004) gives the
// bytes 04 80.
QByteArray le16(int v)
{
    return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8 & 0xFF));
}
// Splits the value into two 16-bit halves, the low half first, so le32(0x10202) gives 02 02 01 00.
QByteArray le32(quint32 v)
{
    return le16(int(v & 0xFFFF)) + le16(int(v >> 16));
}
QByteArray sid(const char* text)
{
    return AdsSidBinaer(QString::fromLatin1(text));
}

// Access entries and descriptors written out by hand.
QByteArray eintrag(int typ, int flags, quint32 maske, const QByteArray& treuhaender)
{
    const QByteArray rest = le32(maske) + treuhaender;
    return QByteArray(1, char(typ)) + QByteArray(1, char(flags)) + le16(4 + int(rest.size())) + rest;
}
QByteArray kennwortEintrag(bool verweigern, const QByteArray& treuhaender)
{
    // An object entry puts a flags word and a GUID between mask and trustee. The 1 in le32(1) says
    // that a GUID follows; without it a reader would expect the trustee right after the flags.
    // With a 12-byte SID the entry is 4 + 4 + 4 + 16 + 12 = 40 bytes long.
    const QByteArray rest = le32(0x100) + le32(1) + kKennwortAendern + treuhaender;
    // Type 5 is the object form of an allow, 6 that of a deny. The flags byte is 0, so the entry
    // is explicit; tests that need an inherited one overwrite this byte at index 1.
    return QByteArray(1, char(verweigern ? 6 : 5)) + QByteArray(1, '\0') + le16(4 + int(rest.size())) + rest;
}
// Builds a self-relative descriptor: 20-byte header, owner, group, then the access list. Since the
// list comes last, cutting bytes off the end damages just the list. With mitListe false the
// entries are ignored and the descriptor has no list at all, which is not the same as an empty
// list.
QByteArray beschreibung(const QList<QByteArray>& eintraege, bool mitListe = true)
{
    QByteArray liste;
    for (const QByteArray& e : eintraege)
        liste += e;
    // The list header has 8 bytes, and its length field covers header and entries together in 16
    // bits. Revision 4 is the one that permits object entries.
    const QByteArray acl = QByteArray(1, char(4)) + QByteArray(1, '\0') + le16(8 + int(liste.size())) +
                           le16(int(eintraege.size())) + le16(0) + liste;
    const QByteArray besitzer = sid("S-1-5-21-1-2-3-512");
    const QByteArray gruppe = sid("S-1-5-21-1-2-3-513");
    // Control word: 0x8000 marks the self-relative form, 0x0004 says that an access list is
    // present.
    QByteArray sd = QByteArray(1, char(1)) + QByteArray(1, '\0') + le16(mitListe ? 0x8004 : 0x8000);
    // Offsets count from the start of the descriptor, in the order owner, group, system list,
    // access list. Owner and group have 28 bytes each here, so they start at 20 and 48 and the
    // access list at 76. An offset of 0 means the part is absent.
    sd += le32(20) + le32(20 + quint32(besitzer.size())) + le32(0) +
          le32(mitListe ? 20 + quint32(besitzer.size() + gruppe.size()) : 0);
    sd += besitzer + gruppe;
    if (mitListe)
        sd += acl;
    return sd;
}

// Trustees in binary form. The rule is about the first two, Everyone and SELF; the others stand
// for entries that it must leave alone.
const QByteArray kJeder = sid("S-1-1-0");
const QByteArray kSelbst = sid("S-1-5-10");
const QByteArray kSystem = sid("S-1-5-18");
const QByteArray kGast = sid("S-1-5-21-1-2-3-501");
const QByteArray kAdmins = sid("S-1-5-21-1-2-3-512");

// One DACL entry of a descriptor as stored: type, whether it is about the
// "Change Password" right, trustee.
struct Ace {
    int typ;
    bool kennwort;
    QByteArray sid;
    bool operator==(const Ace&) const = default;
};
// An independent reader for the stored list, so that the directory tests need not rely on the
// functions under test alone. It checks just the minimum header size and otherwise expects a
// well-formed descriptor that has an access list.
QList<Ace> aces(const QByteArray& sd)
{
    // Reads n bytes at pos as a little-endian number, starting with the highest byte. The cast to
    // quint8 keeps bytes from 0x80 up from being sign-extended.
    auto zahl = [&](qsizetype pos, int n) {
        quint32 v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = v << 8 | quint8(sd.at(pos + i));
        return v;
    };
    QList<Ace> aus;
    if (sd.size() < 20)
        return aus;
    const qsizetype dacl = zahl(16, 4);
    // Skips the 8-byte list header; the number of entries is in that header at offset 4.
    qsizetype pos = dacl + 8;
    for (quint32 i = 0; i < zahl(dacl + 4, 2); ++i) {
        const int typ = quint8(sd.at(pos));
        const bool objekt = typ == 5 || typ == 6;
        // In an object entry the GUID starts at offset 12, after header, mask and flags word.
        const bool kennwort = objekt && sd.mid(pos + 12, 16) == kKennwortAendern;
        // The trustee starts at offset 8 in a plain entry. In an object entry it starts at 28 with
        // a GUID and at 12 without one, depending on bit 1 of the flags word.
        const qsizetype sidPos = pos + (objekt ? 12 + (zahl(pos + 8, 4) & 1 ? 16 : 0) : 8);
        // The second byte of a SID is its number of sub-authorities, each 4 bytes long after 8
        // fixed bytes. S-1-1-0 has one and so takes 12 bytes.
        aus << Ace{typ, kennwort, sd.mid(sidPos, 8 + 4 * quint8(sd.at(sidPos + 1)))};
        // Moves on by the entry's own length field, since plain and object entries differ in size.
        pos += zahl(pos + 2, 2);
    }
    return aus;
}

// The embedded domain with one account, amei, stored under kUserDn. Container and common name used
// here must keep matching that constant.
struct Domaene : TestDomaene {
    Domaene()
    {
        Modul.Domaene = QStringLiteral("SCHULE");
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=Users,") + kDomaene)
                          .Create(QStringLiteral("user"), QStringLiteral("CN=Anna Meier"));
        u.Put(QStringLiteral("sAMAccountName"), QStringLiteral("amei"));
        // SetInfo commits the new object. A failure is just reported here; the test then fails at
        // its first access to the account.
        if (!u.SetInfo())
            qWarning("user: %s", qPrintable(u.Fehlertext()));
    }
    QStringList log() const
    {
        // Empty pieces, such as the one after the final line break, are dropped so that the size
        // of the list is the number of log lines. Tests compare that size before and after a call.
        QStringList z = DebuglogText().split(QStringLiteral("\r\n"));
        z.removeAll(QString());
        return z;
    }
};

// "<stamp> - <stamp><text>": the debug log's stamp, then the option's own.
bool zeileMit(const QStringList& log, const QString& text)
{
    // No separator stands between the second stamp and the text, so the capture starts right
    // behind the seconds. It is compared as a whole: a line with extra text at either end does not
    // count.
    static const QRegularExpression stempel(
        QStringLiteral("^\\d{4}_\\d\\d_\\d\\d__\\d\\d:\\d\\d:\\d\\d - "
                       "\\d{4}_\\d\\d_\\d\\d__\\d\\d:\\d\\d:\\d\\d(.*)$"));
    for (const QString& z : log) {
        const auto m = stempel.match(z);
        if (m.hasMatch() && m.captured(1) == text)
            return true;
    }
    return false;
}

// Counts the changes that write the security descriptor.
class SdZaehler : public AdsWeiterleitung {
public:
    int sdAenderungen = 0;
    AdsFehler aendern(const QString& s, const QString& dn, const QList<AdsAenderung>& a) override
    {
        // Attribute names are case-insensitive in LDAP. Counting happens before the change is
        // passed on, so a write that the inner backend rejects is counted as well.
        for (const AdsAenderung& x : a)
            sdAenderungen +=
                x.attribut.compare(QLatin1String("nTSecurityDescriptor"), Qt::CaseInsensitive) == 0;
        return m_innen->aendern(s, dn, a);
    }
};

} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for its namesake.
// The descriptor tests work on bytes alone; those that touch the directory create their own
// domain, so no test depends on what another one left behind.
class TestPasswortoptionen : public QObject {
    Q_OBJECT
private slots:
    void regelImDeskriptor()
    {
        const QByteArray geerbt = eintrag(0, 0x10, 0xF01FF, kAdmins);
        const QByteArray system = eintrag(0, 0, 0xF01FF, kSystem);
        // The starting order is explicit entries first, inherited ones last. The rewritten list
        // has to keep that order.
        const QByteArray vorher =
            beschreibung({system, kennwortEintrag(false, kJeder), kennwortEintrag(false, kSelbst), geerbt});
        QCOMPARE(PasswortAendernVerweigert(vorher), std::optional<bool>(false));

        // The denies first, the allows for Everyone and SELF gone, the rest kept.
        const QByteArray verweigert = PasswortAendernRegelEintragen(vorher, true);
        QCOMPARE(verweigert, beschreibung({kennwortEintrag(true, kJeder), kennwortEintrag(true, kSelbst),
                                           system, geerbt}));
        QCOMPARE(PasswortAendernVerweigert(verweigert), std::optional<bool>(true));
        // Applying the rule a second time must give the same bytes, with no second pair of denies.
        QCOMPARE(PasswortAendernRegelEintragen(verweigert, true), verweigert);

        // Back: allows again, behind the explicit denies of others.
        const QByteArray gast = eintrag(1, 0, 0x10000, kGast);
        // The foreign deny sits between the two password denies, so the test notices if removing
        // them also takes or moves their neighbour.
        const QByteArray mitGast = beschreibung(
            {kennwortEintrag(true, kJeder), gast, kennwortEintrag(true, kSelbst), system, geerbt});
        QCOMPARE(PasswortAendernRegelEintragen(mitGast, false),
                 beschreibung({gast, kennwortEintrag(false, kJeder), kennwortEintrag(false, kSelbst), system,
                               geerbt}));
        QCOMPARE(PasswortAendernVerweigert(PasswortAendernRegelEintragen(mitGast, false)),
                 std::optional<bool>(false));

        // An inherited deny is no entry of this user: it stays.
        const QByteArray geerbtVerweigert =
            kennwortEintrag(true, kSelbst).replace(1, 1, QByteArray(1, char(0x10)));
        // The new allows go to the front because there is no explicit deny to stay behind. The
        // inherited deny keeps its place at the end.
        QCOMPARE(PasswortAendernRegelEintragen(beschreibung({system, geerbtVerweigert}), false),
                 beschreibung({kennwortEintrag(false, kJeder), kennwortEintrag(false, kSelbst), system,
                               geerbtVerweigert}));
    }

    void regelErfuellt_data()
    {
        QTest::addColumn<QByteArray>("sd");
        QTest::addColumn<bool>("verweigern");
        QTest::addColumn<bool>("erfuellt");
        const QByteArray system = eintrag(0, 0, 0xF01FF, kSystem);
        const QByteArray gast = eintrag(1, 0, 0x10000, kGast);
        const QByteArray erlaubt =
            beschreibung({system, kennwortEintrag(false, kJeder), kennwortEintrag(false, kSelbst)});
        const QByteArray verweigert =
            beschreibung({kennwortEintrag(true, kJeder), kennwortEintrag(true, kSelbst), system});
        QTest::newRow("erlaubt, soll erlaubt") << erlaubt << false << true;
        QTest::newRow("erlaubt, soll verweigert") << erlaubt << true << false;
        QTest::newRow("verweigert, soll verweigert") << verweigert << true << true;
        QTest::newRow("verweigert, soll erlaubt") << verweigert << false << false;
        // The right entries in the wrong place: a deny behind an explicit allow does not meet the
        // rule.
        QTest::newRow("Verweigerung hinter einer Erlaubnis")
            << beschreibung({system, kennwortEintrag(true, kJeder), kennwortEintrag(true, kSelbst)}) << true
            << false;
        // A deny for another trustee may stand in front, since the order among denies does not
        // matter to the rule.
        QTest::newRow("Verweigerung hinter fremder Verweigerung")
            << beschreibung({gast, kennwortEintrag(true, kJeder), kennwortEintrag(true, kSelbst), system})
            << true << true;
        // Both trustees are needed; an allow for Everyone alone is not enough.
        QTest::newRow("SELF fehlt") << beschreibung({system, kennwortEintrag(false, kJeder)}) << false
                                    << false;
        // A repeated entry counts as not met, so the list gets written again in its plain form.
        QTest::newRow("doppelt") << beschreibung({system, kennwortEintrag(false, kJeder),
                                                  kennwortEintrag(false, kJeder),
                                                  kennwortEintrag(false, kSelbst)})
                                 << false << false;
        // Inherited denies do not count: the rule asks for explicit entries on the user itself.
        QTest::newRow("nur geerbt")
            << beschreibung({system, kennwortEintrag(true, kJeder).replace(1, 1, QByteArray(1, char(0x10))),
                             kennwortEintrag(true, kSelbst).replace(1, 1, QByteArray(1, char(0x10)))})
            << true << false;
        QTest::newRow("keine Liste") << beschreibung({}, false) << false << false;
    }

    // A descriptor that already says what the rule writes is left alone.
    void regelErfuellt()
    {
        QFETCH(QByteArray, sd);
        QFETCH(bool, verweigern);
        QFETCH(bool, erfuellt);
        QCOMPARE(PasswortAendernRegelErfuellt(sd, verweigern), erfuellt);
        // Done for every row, whether the rule was met or not: what the writer produces must
        // satisfy the checker. The two have to agree, or a descriptor would be rewritten on each
        // save.
        const QByteArray neu = PasswortAendernRegelEintragen(sd, verweigern);
        // Empty means that the descriptor cannot be used, as in the row without a list, and there
        // is nothing to check.
        if (!neu.isEmpty())
            QVERIFY(PasswortAendernRegelErfuellt(neu, verweigern));
    }

    // The descriptor for further adds: the rule's, without inherited entries.
    void vorlage()
    {
        const QByteArray geerbt = eintrag(0, 0x10, 0xF01FF, kAdmins);
        const QByteArray system = eintrag(0, 0, 0xF01FF, kSystem);
        const QByteArray sd =
            beschreibung({system, kennwortEintrag(false, kJeder), kennwortEintrag(false, kSelbst), geerbt});
        const QByteArray v = PasswortAendernVorlage(sd, true);
        // The inherited entry for the admins is gone, while the explicit one for SYSTEM stays
        // behind the denies.
        QCOMPARE(v, beschreibung({kennwortEintrag(true, kJeder), kennwortEintrag(true, kSelbst), system}));
        QVERIFY(PasswortAendernRegelErfuellt(v, true));
        QVERIFY(PasswortAendernVorlage(beschreibung({}, false), true).isEmpty());
    }

    // For input that cannot be used, the writer returns an empty value and the reader returns
    // nullopt. Callers must not take either for "allowed".
    void deskriptorUnbrauchbar()
    {
        // Without an access list everybody may do everything: never replaced.
        QVERIFY(PasswortAendernRegelEintragen(beschreibung({}, false), true).isEmpty());
        QVERIFY(PasswortAendernRegelEintragen(QByteArray(), true).isEmpty());
        const QByteArray sd = beschreibung({eintrag(0, 0, 0xF01FF, kSystem)});
        // The missing four bytes are the end of the last SID, so the lengths of entry and list now
        // reach past the value.
        QVERIFY(PasswortAendernRegelEintragen(sd.left(sd.size() - 4), true).isEmpty());
        // Ten bytes are less than the 20-byte header.
        QCOMPARE(PasswortAendernVerweigert(sd.left(10)), std::nullopt);
        // Offsets that run past the end of the value (also past 2^32): unusable.
        for (quint32 stelle : {0xFFFFFFFCu, 0xFFFFFFF9u, quint32(sd.size())}) {
            // Bytes 12 and 16 of the header hold the offsets of the system list and the access
            // list. Adding the 8 header bytes to 0xFFFFFFFC in 32 bits would wrap round to 4 and
            // look valid; the third value points just behind the last byte.
            for (int feld : {12, 16}) {
                QByteArray kaputt = sd;
                kaputt.replace(feld, 4, le32(stelle));
                QVERIFY(PasswortAendernRegelEintragen(kaputt, true).isEmpty());
                QCOMPARE(PasswortAendernVerweigert(kaputt), std::nullopt);
            }
        }
        // A list that is nearly full: the two new entries would overflow its
        // 16-bit length, so nothing is written.
        const QList<QByteArray> viele(3274, eintrag(0, 0, 0xF01FF, kSystem));
        // 3274 entries of 20 bytes plus the 8-byte header make 65488, which still fits. Two denies
        // of 40 bytes each would bring it to 65568, above the limit of 65535.
        const QByteArray voll = beschreibung(viele);
        QCOMPARE(PasswortAendernVerweigert(voll), std::optional(false));
        QVERIFY(PasswortAendernRegelEintragen(voll, true).isEmpty());
    }

    void kannNichtAendernImVerzeichnis()
    {
        Domaene d;
        // Binds again for each read, so the comparison sees what is stored and not the state of an
        // object already held.
        auto deskriptor = [] {
            return AdsBinden(QStringLiteral("LDAP://") + kUserDn)
                .Get(QStringLiteral("nTSecurityDescriptor"))
                .toByteArray();
        };
        const QByteArray neu = deskriptor();
        QCOMPARE(PasswortAendernVerweigert(neu), std::optional<bool>(false));

        QVERIFY(PasswortKannNichtAendern(kUserDn, QStringLiteral("amei"), true).ok());
        QVERIFY(zeileMit(
            d.log(),
            QStringLiteral("OK: amei - Passwortoption 'Kann PW nicht ändern' erfolgreich gesetzt!")));
        const QList<Ace> gesetzt = aces(deskriptor());
        QCOMPARE(PasswortAendernVerweigert(deskriptor()), std::optional<bool>(true));
        // Both denies, first in the list; no allow of the right for them is left.
        QCOMPARE(gesetzt.mid(0, 2), (QList<Ace>{{6, true, kJeder}, {6, true, kSelbst}}));
        // A leftover allow would go unnoticed in the check above, which looks at the first two
        // entries only.
        QVERIFY(!gesetzt.contains(Ace{5, true, kJeder}) && !gesetzt.contains(Ace{5, true, kSelbst}));
        // The other entries of the descriptor stay.
        for (const Ace& a : aces(neu))
            if (!a.kennwort)
                QVERIFY(gesetzt.contains(a));
        // Two allows were exchanged for two denies, so the number of entries must be unchanged.
        // This also catches duplicates.
        QCOMPARE(gesetzt.size(), aces(neu).size());

        // Cleared: the denies are gone, the allows back.
        QVERIFY(PasswortKannNichtAendern(kUserDn, QStringLiteral("amei"), false).ok());
        const QList<Ace> frei = aces(deskriptor());
        QCOMPARE(PasswortAendernVerweigert(deskriptor()), std::optional<bool>(false));
        for (const Ace& a : frei)
            QVERIFY(a.typ != 6);
        QVERIFY(frei.contains(Ace{5, true, kJeder}) && frei.contains(Ace{5, true, kSelbst}));
        QCOMPARE(frei.size(), aces(neu).size());

        // An object that does not exist: reported as not set.
        QVERIFY(!PasswortKannNichtAendern(QStringLiteral("CN=weg,") + kDomaene, QStringLiteral("weg"), false)
                     .ok());
        // Here the failure is logged as well as returned, unlike with the other two options, whose
        // failures leave the log as it was.
        QVERIFY(zeileMit(
            d.log(),
            QStringLiteral("!!!FEHLER: weg - Passwortoption 'Kann PW nicht ändern' -> nicht gesetzt!")));
    }

    void laeuftNieAb()
    {
        Domaene d;
        AdsObjekt u = AdsBinden(QStringLiteral("WinNT://SCHULE/amei"));
        // Disabled too: the account has no password yet.
        QVERIFY2(u.setUserFlags(0x10202) && u.SetInfo(), qPrintable(u.Fehlertext()));

        // Only bit 0x10000 may change: 0x10202 without it is 0x202, so the account stays disabled.
        QVERIFY(PasswortLaeuftNieAb(QStringLiteral("SCHULE"), QStringLiteral("amei"), false).ok());
        QCOMPARE(AdsBinden(QStringLiteral("WinNT://SCHULE/amei")).userFlags(), 0x202);
        // The option was switched off, yet the line is the same as for switching it on. The log
        // text does not tell the two apart.
        QVERIFY(zeileMit(
            d.log(),
            QStringLiteral("OK: amei - Passwortoption 'Passwörter laufen nie ab' erfolgreich gesetzt!")));

        QVERIFY(PasswortLaeuftNieAb(QStringLiteral("SCHULE"), QStringLiteral("amei"), true).ok());
        QCOMPARE(AdsBinden(QStringLiteral("WinNT://SCHULE/amei")).userFlags(), 0x10202);

        // Failures come back to the caller and write no line.
        const int zeilen = int(d.log().size());
        QVERIFY(!PasswortLaeuftNieAb(QStringLiteral("SCHULE"), QStringLiteral("niemand"), true).ok());
        QCOMPARE(int(d.log().size()), zeilen);
    }

    void mussAendern()
    {
        Domaene d;
        QVERIFY(PasswortMussGeaendertWerden(QStringLiteral("SCHULE"), QStringLiteral("amei"), true).ok());
        QVERIFY(AdsBinden(QStringLiteral("WinNT://SCHULE/amei")).PasswordExpired());
        QVERIFY(zeileMit(
            d.log(), QStringLiteral("OK: amei - Passwortoption 'Muss Passwort beim nächsten Login ändern' "
                                    "erfolgreich gesetzt!")));
        // Clearing the flag has to work too, so both directions are read back through a new
        // binding.
        QVERIFY(PasswortMussGeaendertWerden(QStringLiteral("SCHULE"), QStringLiteral("amei"), false).ok());
        QVERIFY(!AdsBinden(QStringLiteral("WinNT://SCHULE/amei")).PasswordExpired());

        const int zeilen = int(d.log().size());
        QVERIFY(!PasswortMussGeaendertWerden(QStringLiteral("SCHULE"), QStringLiteral("niemand"), true).ok());
        QCOMPARE(int(d.log().size()), zeilen);
    }

    // The three options put for the caller's one commit: the values the
    // single functions write, nothing written or logged before the commit.
    // The options written again with the same "cannot change" state: the
    // descriptor already says so and is not written a second time.
    void deskriptorNurWennNoetig()
    {
        TestDomaene d;
        auto zaehler = std::make_unique<SdZaehler>();
        // The pointer is taken before the move, because zaehler is null afterwards. The backend
        // owns the counter from then on, and z is valid only as long as that counter stays
        // installed.
        SdZaehler* z = zaehler.get();
        AdsBackendSetzen(std::move(zaehler));
        const QString dn = QStringLiteral("CN=Ben Kurz,CN=Users,") + kDomaene;
        ObjektAnlegen(QStringLiteral("CN=Users,") + kDomaene, QStringLiteral("user"),
                      QStringLiteral("CN=Ben Kurz"), QStringLiteral("bkur"));
        // Written when the state changes (first and third round), else not.
        const QList<QPair<bool, int>> runden{{true, 1}, {true, 0}, {false, 1}, {false, 0}};
        for (const auto& [verweigern, geschrieben] : runden) {
            // Compared as a difference, so that writes from creating the account or from earlier
            // rounds do not matter.
            const int vorher = z->sdAenderungen;
            AdsObjekt u = AdsBinden(LdapPfad(dn));
            QVERIFY(PasswortoptionenEintragen(u, verweigern, false, false).ok());
            QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
            // The reader returns an optional, and nullopt equals neither true nor false. An
            // unreadable descriptor therefore fails in each round.
            const bool schonSo =
                PasswortAendernVerweigert(
                    AdsBinden(LdapPfad(dn)).Get(QStringLiteral("nTSecurityDescriptor")).toByteArray()) ==
                verweigern;
            QVERIFY(schonSo);
            QCOMPARE(z->sdAenderungen - vorher, geschrieben);
        }
        // Releases the counter; z must not be used after this.
        AdsBackendSetzen(nullptr);
    }

    void eintragenFuerEineAenderung_data()
    {
        QTest::addColumn<bool>("an");
        QTest::newRow("gesetzt") << true;
        QTest::newRow("entfernt") << false;
    }

    // Starts with all three options opposite to the target. For the row "gesetzt" that is flags
    // 0x202, not expired and changing allowed; after the commit it must be 0x10202, expired and
    // denied.
    void eintragenFuerEineAenderung()
    {
        QFETCH(bool, an);
        Domaene d;
        AdsObjekt vorher = AdsBinden(QStringLiteral("WinNT://SCHULE/amei"));
        QVERIFY(vorher.setUserFlags(an ? 0x202 : 0x10202) && vorher.setPasswordExpired(!an) &&
                vorher.SetInfo());
        QVERIFY(PasswortKannNichtAendern(kUserDn, QStringLiteral("amei"), !an).ok());
        const int zeilen = int(d.log().size());

        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://") + kUserDn);
        // An unrelated change waiting on the same object. It must reach the directory in the same
        // commit as the options.
        QVERIFY(u.setLoginScript(QStringLiteral("start.cmd")));
        QVERIFY(PasswortoptionenEintragen(u, an, an, an).ok());
        // Read through a separate binding before the commit: the directory must still hold the old
        // state.
        QCOMPARE(PasswortAendernVerweigert(AdsBinden(QStringLiteral("LDAP://") + kUserDn)
                                               .Get(QStringLiteral("nTSecurityDescriptor"))
                                               .toByteArray()),
                 std::optional<bool>(!an));
        QCOMPARE(int(d.log().size()), zeilen);
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));

        AdsObjekt w = AdsBinden(QStringLiteral("WinNT://SCHULE/amei"));
        QCOMPARE(w.userFlags(), an ? 0x10202 : 0x202);
        QCOMPARE(w.PasswordExpired(), an);
        QCOMPARE(w.LoginScript(), QStringLiteral("start.cmd"));
        QCOMPARE(PasswortAendernVerweigert(AdsBinden(QStringLiteral("LDAP://") + kUserDn)
                                               .Get(QStringLiteral("nTSecurityDescriptor"))
                                               .toByteArray()),
                 std::optional<bool>(an));

        // PasswortoptionenEintragen does not log, so the caller writes the success lines itself
        // once its commit has worked.
        PasswortoptionErfolgLoggen(Passwortoption::KannNichtAendern, QStringLiteral("amei"));
        PasswortoptionErfolgLoggen(Passwortoption::LaeuftNieAb, QStringLiteral("amei"));
        PasswortoptionErfolgLoggen(Passwortoption::MussAendern, QStringLiteral("amei"));
        const QStringList log = d.log();
        QCOMPARE(int(log.size()), zeilen + 3);
        // Looks at the new lines only. The setup above already logged this same text, so a search
        // of the whole log would succeed even if the call had written nothing.
        QVERIFY(zeileMit(
            log.mid(zeilen),
            QStringLiteral("OK: amei - Passwortoption 'Kann PW nicht ändern' erfolgreich gesetzt!")));
        QVERIFY(zeileMit(
            log.mid(zeilen),
            QStringLiteral("OK: amei - Passwortoption 'Passwörter laufen nie ab' erfolgreich gesetzt!")));
        QVERIFY(
            zeileMit(log.mid(zeilen), QStringLiteral("OK: amei - Passwortoption 'Muss Passwort beim nächsten "
                                                     "Login ändern' erfolgreich gesetzt!")));

        // An account that cannot be read: the error, nothing put.
        QVERIFY(AdsBinden(QStringLiteral("LDAP://") + kUserDn).DeleteObject());
        // Binding to the deleted account gives an invalid object, and the function must return an
        // error for it.
        AdsObjekt weg = AdsBinden(QStringLiteral("LDAP://") + kUserDn);
        QVERIFY(!weg.gueltig());
        QVERIFY(!PasswortoptionenEintragen(weg, an, an, an).ok());
    }
};

// Runs the tests without a GUI application. The moc file is included below because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestPasswortoptionen)
#include "tst_passwortoptionen.moc"
