#pragma once
// One folder, one user: the rule by which the bulk folder runs (home paths,
// home rights, profile paths, terminal-server folders) give a user a folder
// of his own with rights on it. A folder another user holds is never given
// to a second one: one this run gave to another user, or, where the window
// names the attribute that records such folders, one another account's entry
// names. Folders are compared as folders (OrdnerGleich: by their parts,
// whatever the letter case and trailing separators, the UNC path and the
// server's local folder alike).

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class Ordnervergabe {
public:
    // Only this run's folders count; the reason is "Ordner von <login>".
    Ordnervergabe() = default;
    // attribut: the directory attribute holding such a folder of an account
    // ("profilePath"); wort: the words before the holder's login in the
    // reason ("Profil von ").
    Ordnervergabe(QString attribut, QString wort);
    // Empty when the folder may become the user's; else the reason, such as
    // "Profil von anna". When the directory cannot be searched, the folder is
    // refused too.
    QString pruefen(const QString& ordner, const QString& login) const;
    // The folder is the user's from now on.
    void vergeben(const QString& ordner, const QString& login);

private:
    QString m_attribut;
    QString m_wort = QStringLiteral("Ordner von ");
    QList<QPair<QString, QString>> m_vergeben; // folder, login
};

// The login of another account whose attribute names the folder (compared as
// above), empty when there is none; nullopt when the directory cannot be searched.
std::optional<QString> FremderOrdnerinhaber(const QString& attribut, const QString& ordner,
                                            const QString& login);
