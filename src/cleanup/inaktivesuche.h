#pragma once
// The search for inactive users without widgets: every container and OU of
// the domain, recursively, and beside them every user whose last logon (or,
// never logged on, whose creation) lies more than a number of days back.
// One directory search per container; users of every state count, disabled
// ones and those of the system containers included.

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>

struct InaktiverUser {
    QString login;
    QString adsPath;
    QString ou;         // the holding container's name without "OU=" / "CN="
    QDate letztesLogin; // invalid: never logged on
    QDate angelegt;     // whenCreated, local date
    int tage = 0;       // days from the reference date to today
};

// The last logon: the later of lastLogon (kept by each domain controller on
// its own) and the replicated lastLogonTimestamp, as a local date; invalid
// when neither holds a time.
QDate LetztesLogin(const QVariant& lastLogon, const QVariant& lastLogonTimestamp);

// The day count of the field: a whole number from 1 to 32767; false otherwise.
bool InaktivTageLesen(const QString& text, int& tage);

// "007", "150", "1234": at least three digits.
QString InaktivTageText(int tage);

// "dd.MM.yyyy", or "Nie!" for an invalid date.
QString InaktivDatumText(const QDate& datum);

// The container's relative name with every "OU=" and "CN=" taken out.
QString InaktivOuText(const QString& rdn);

class InaktivSuche {
public:
    int grenze = 150;                   // listed when more days than this
    QDate heute = QDate::currentDate(); // today, as the count sees it
    // Each object read (its ADsPath), a container found below the node keyed
    // eltern, an inactive user found below it.
    std::function<void(const QString& adsPath)> jeObjekt;
    std::function<void(const QString& eltern, const QString& adsPath, const QString& name)> container;
    std::function<void(const QString& eltern, const InaktiverUser& user)> inaktiv;

    // Reads the container with that DN and every container below it; the
    // nodes found go below the node keyed schluessel.
    void durchsuchen(const QString& dn, const QString& schluessel);

    int gelesen() const { return m_gelesen; }

private:
    int m_gelesen = 0;
};
