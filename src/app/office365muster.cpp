#include "app/office365muster.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString domaenenHinweis()
{
    return QStringLiteral(" @") + Office365BeispielLokal + QStringLiteral(" geht nicht, @") +
           Office365BeispielDomaene +
           QStringLiteral(" geht, muss aber vom Hosting-Administrator der Internetdomäne mit DNS-MX-Einträgen "
                          "bei Microsoft angemeldet werden.");
}

} // namespace

const QString Office365Routingdomaene = QStringLiteral("mail.schule.de");
const QString Office365BeispielLokal = QStringLiteral("schule.local");
const QString Office365BeispielDomaene = QStringLiteral("schule.de");

const QList<Office365Paar>& Office365Paare()
{
    static const QList<Office365Paar> paare = [] {
        const QString ersetzen = QStringLiteral(" mit dem Defaultwert ersetzen?");
        const QString ziel = QStringLiteral("SMTP:%givenName%.%sn%@<Domain>.") + Office365Routingdomaene;
        const QString login = QStringLiteral("%Loginname%@<domainname>");
        const QString verifiziert =
            QStringLiteral(" Es muss sich dabei um eine echte (routing-fähige) Internetdomäne handeln, die von "
                           "Microsoft 365 verifiziert ist.");
        return QList<Office365Paar>{
            {"chkProxyaddress", 121, "txtProxyaddress", 122, "cmdProxyaddress", "cmdDefaultProxy",
             QStringLiteral("SMTP-Maileintrag \"proxyaddresses\"  setzen:"), QStringLiteral("SMTP:%givenName%.%sn%@"),
             QStringLiteral("SMTP:%givenName%.%sn%@<domainname>"), QStringLiteral("Proxyaddress Office365"), ersetzen,
             QStringLiteral("Proxyaddresse Office365 (notwendig zur Synchronisation)"),
             QStringLiteral("Die Proxyaddresse ist notwendig für die  Synchronisation des lokalen AD mit dem "
                            "Azure-AD.") +
                 verifiziert + domaenenHinweis()},
            {"chkTargetaddress", 123, "txtTargetaddress", 124, "cmdTargetaddress", "cmdDefaultTarget",
             QStringLiteral("SMTP: \"targetaddress\" setzen:"), ziel, ziel, QStringLiteral("Targetaddress Office365"),
             ersetzen, QStringLiteral("Targetaddress Office365 (nicht verpflichtend)"),
             QStringLiteral("SMTP-Adresse des Azure-AD-Kontos (zur Weiterleitung auf <IhreDomain>.") +
                 Office365Routingdomaene + QStringLiteral(")")},
            {"chkMailNickname", 125, "txtMailNickname", 126, "cmdMailNickname", "cmdDefaultNickname",
             QStringLiteral("\"mailNickname\" setzen:"), QStringLiteral("%givenName%.%sn%"),
             QStringLiteral("%givenName%.%sn%"), QStringLiteral("MailNickname Office365"), ersetzen,
             QStringLiteral("MailNickname Exchange (notwendig nur bei lokalem Exchange)"),
             QStringLiteral("Ein MailNickname ist nur bei lokalem Exchangeserver notwendig.") + CRLF +
                 QStringLiteral("Ansonsten bitte die Option deaktivieren!")},
            {"chkMail", 127, "txtMailaddress", 128, "cmdMailadress", "cmdDefaultMail",
             QStringLiteral("\"mail\" setzen:"), QStringLiteral("%givenName%.%sn%@<domain>.de"), login,
             QStringLiteral("Mailadresse Office365"), ersetzen, QStringLiteral("Mailadresse des Userobjektes"),
             QStringLiteral("Hier erfassen Sie die Emailadresse des mail-aktivierten AD-Benutzers") + CRLF +
                 QStringLiteral("Ansonsten bitte die Option deaktivieren!")},
            {"chkUPN", 129, "txtUPN", 130, "cmdUPN", "cmdDefaultUPN", QStringLiteral("\"userPrincipalName\" setzen:"),
             QStringLiteral("%Loginname%@<domain>.de"), login, QStringLiteral("UserPrincipalName Office365"),
             QStringLiteral(" mit dem Defaultwert %Loginname%@<domainname> ersetzen?"),
             QStringLiteral("UserPrincipalName Office365 (verpflichtend zur Synchronisation)"),
             QStringLiteral("Der UserPrincipalName ist das wichtigste Kriterium für die korrekte Synchronisation "
                            "des lokalen AD mit dem Azure-AD.") +
                 verifiziert + domaenenHinweis()},
        };
    }();
    return paare;
}

const Office365Paar& Office365Sprache()
{
    static const Office365Paar paar{
        "chkLanguage",
        0,
        "txtPreferredLanguage",
        0,
        "cmdPreferredLanguage",
        "cmdPreferredLanguageSetzen",
        QStringLiteral("\"PreferredLanguage\" setzen:"),
        QStringLiteral("de-DE"),
        QStringLiteral("de-DE"),
        QStringLiteral("Bevorzugte Sprache in Office365"),
        QStringLiteral(" mit dem Defaultwert de-DE ersetzen?"),
        QStringLiteral("PreferredLanguage Office365 (optional zur Synchronisation)"),
        QStringLiteral("Die bevorzugte Spracheinstellung me ist ein wichtiges Kriterium für die korrekte Anzeige der "
                       "Menüs und Symbolleisten der Web-Apps (Excel, Word, Powerpoint ...) im M365 Azure-AD."),
    };
    return paar;
}
