#pragma once
// The embedded domain: an Active-Directory-like domain "schule.local"
// (NetBIOS "SCHULE") kept in one SQLite file, created on first use with the
// objects of a fresh domain. Every change is one transaction.

#include "platform/adsi/ads.h"

#include <QString>
#include <memory>

class AdsEingebettetDaten;

class AdsEingebettet : public AdsBackend {
public:
    // Default file: AdsProgrammordner() + "Domaene/domaene.sqlite".
    static QString standardDatei();
    explicit AdsEingebettet(const QString& datei = standardDatei());
    ~AdsEingebettet() override;

    // Opens (and, when missing, creates) the store; the error when the file
    // cannot be used. Every other call opens it on demand.
    AdsFehler oeffnen();
    QString datei() const;
    // Leaves attributes out of the schema, as a domain without the mail
    // schema extension lacks targetAddress and mailNickname (tests).
    void attributeSperren(const QStringList& attribute);

    QString name() const override;
    AdsFehler anmelden(const QString& server, const QString& benutzer, const QString& passwort) override;
    AdsFehler rootDse(const QString& server, AdsAttributliste& aus) override;
    AdsFehler lesen(const QString& server, const QString& dn, AdsAttributliste& aus) override;
    AdsFehler anlegen(const QString& server, const QString& dn, const AdsAttributliste& attribute) override;
    AdsFehler aendern(const QString& server, const QString& dn,
                      const QList<AdsAenderung>& aenderungen) override;
    AdsFehler loeschen(const QString& server, const QString& dn, bool mitInhalt) override;
    AdsFehler verschieben(const QString& server, const QString& dn, const QString& neuerRdn,
                          const QString& neuerElternDn) override;
    AdsFehler suchen(const QString& server, const AdsLdapSuche& suche,
                     QList<AdsAttributliste>& treffer) override;
    AdsFehler passwortSetzen(const QString& server, const QString& dn, const QString& passwort) override;
    AdsFehler passwortAendern(const QString& server, const QString& dn, const QString& alt,
                              const QString& neu) override;
    AdsSystemInfo systemInfo(const QString& server) override;

private:
    std::unique_ptr<AdsEingebettetDaten> d;
};
