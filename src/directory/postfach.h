#pragma once
// Mailboxes of users. The mail server is reached through a mailbox service
// that a backend installs; without one, mailbox operations change nothing and
// say so in their result.

#include "platform/adsi/ads.h"

#include <QString>

class PostfachDienst {
public:
    virtual ~PostfachDienst() = default;
    // Deletes the mailbox of the user with this ADsPath.
    virtual AdsFehler postfachLoeschen(const QString& userAdsPath) = 0;
};

// Installs the service (nullptr: none). The caller keeps ownership.
void PostfachDienstSetzen(PostfachDienst* dienst);
PostfachDienst* PostfachDienstAktuell();

// Error number when no mailbox service is installed (not implemented).
constexpr qint32 PostfachKeinDienst = AdsHr::hr(0x80004001);

// Deletes the mailbox of the user with this login name (matched exactly).
// "Mailbox von <login> erfolgreich gelöscht!", or "Fehler beim Löschen der
// Mailbox<login> - <error text>(<error number>)".
[[nodiscard]] QString MailboxLoeschen(const QString& loginname);
