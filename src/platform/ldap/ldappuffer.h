#pragma once
// What the LDAP backend read within the read span open on this thread
// (AdsLesespanne): entries by DN, the RootDSE by server, searches by server,
// base, scope, filter and attributes. Nothing is kept outside a span; a span
// other than the one that filled it finds it empty. A write drops what it may
// change before it is sent, whether or not a span is open. The RootDSE is
// kept for the span: what a run reads of it (the naming contexts, the
// server's names) does not change with a write. A search for a few ordinary
// attributes is answered by the same search made for all of them. An entry
// the span's own modify changed keeps the modify's values once the server
// confirmed it, without the values the server builds on a write (whenChanged,
// uSNChanged, ...): a search that asks for those goes to the server.

#include "platform/adsi/ads.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// Off: the LDAP backend reads as if no span were open (for measuring what
// the spans save); on by default.
void LdapLesespannenSchalten(bool an);
// How many DNs the spans took apart so far, for the tests' counts.
qint64 LdapLesepufferZerlegungen();

class LdapLesepuffer {
public:
    // Whether a span is open (and spans are on).
    bool aktiv() { return offen(); }
    // The entry at `dn` on `server` as read before in this span.
    std::optional<AdsAttributliste> eintrag(const QString& server, const QString& dn);
    void eintragMerken(const QString& server, const QString& dn, const AdsAttributliste& a);
    std::optional<AdsAttributliste> rootDse(const QString& server);
    void rootDseMerken(const QString& server, const AdsAttributliste& a);
    std::optional<QList<AdsAttributliste>> suche(const QString& server, const AdsLdapSuche& s);
    void sucheMerken(const QString& server, const AdsLdapSuche& s, const QList<AdsAttributliste>& treffer);

    // Before a modify of `dn`: the entry, the entries the DN values of the
    // changes name (their back links change; a member added or removed by
    // value keeps its entry, memberOf following), and every search whose filter
    // tests a changed attribute or whose hits carry a changed value.
    void geaendert(const QString& dn, const QList<AdsAenderung>& aenderungen);
    // After the server confirmed that modify (its values typed as a read
    // gives them back): the entry `geaendert` dropped comes back with the
    // values applied, when every change is one the server keeps as written
    // (no DN values, none it derives others from, none it builds itself).
    void bestaetigt(const QString& dn, const QList<AdsAenderung>& aenderungen);
    // Before a move or rename of `dn` to `neu`: the entries at or below it
    // and those naming them, and every search it may change.
    void verschoben(const QString& dn, const QString& neu);
    // After the server confirmed that move: the entries that named the moved
    // one come back with its new name in their DN values, and the moved one
    // (its RDN kept) under its new name without the values the server builds
    // on a write and without its security descriptor (inherited anew), which
    // a read of the entry asks for alone.
    void verschiebungBestaetigt(const QString& dn, const QString& neu);
    // Before an add, delete or password: every entry and search.
    void alles();

private:
    struct Suche {
        AdsLdapSuche suche;
        QList<AdsAttributliste> treffer;
    };
    // Whether a modify of `dn` (key) changing `attribute` (lower case) and
    // the back links of `verweise` (keys) may change the search's answer.
    // tokenAlle: the change may change the token of entries it does not
    // name (a group among its DN values, or an entry whose class the span
    // does not know).
    static bool betroffen(const Suche& s, const QString& dn, const QSet<QString>& attribute,
                          const QSet<QString>& verweise, bool tokenAlle);
    // Whether the entry (key) is known in this span as one that is no group:
    // a membership of it changes no other entry's token.
    bool keineGruppe(const QString& schluessel) const;
    // Notes the class of an entry read (a group's or another's); `dn` when
    // the entry does not name itself.
    void klasseMerken(const QString& dn, const AdsAttributliste& e);
    // True when a span is open; a new span starts empty.
    bool offen();
    void eintragWeg(const QString& dn);

    quint64 m_spanne = 0;
    // Key: DN in one spelling (AdsDnSchluessel) or, for other forms
    // ("<GUID=…>"), as written; with the server's name before it.
    QHash<QString, AdsAttributliste> m_eintraege;
    QHash<QString, AdsAttributliste> m_root;
    QHash<QString, Suche> m_suchen;
    // The entries the last `geaendert` or `verschoben` dropped, by key, for
    // `bestaetigt` or `verschiebungBestaetigt`.
    QHash<QString, AdsAttributliste> m_vorAenderung;
    // Entries (DN keys) read in this span whose class is no group: a class
    // never changes, so this outlives their entries' drops until the DN may
    // name another object (a move to or from it, an add or delete).
    QSet<QString> m_keineGruppen;
    bool m_verschobenKeineGruppe = false;
    // The entry the last `verschoben` moves, by server, for
    // `verschiebungBestaetigt`.
    QHash<QString, AdsAttributliste> m_verschoben;
};
