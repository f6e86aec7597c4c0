#pragma once
// The result window's image list: 14 small pictures drawn in code, chosen by
// index (1 to 14) or by key. The result windows of the comparison and
// promotion runs take their icons from it too.

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QString>

// Picture number `index` (1 to 14) at the given size; empty outside the range.
QPixmap ProtokollBild(int index, int groesse);

class Bildliste : public QObject {
    Q_OBJECT
public:
    explicit Bildliste(QObject* eltern = nullptr);
    // 14.
    int anzahl() const;
    // Icon number `index` (1 to 14); a null icon outside the range.
    QIcon bild(int index) const;
    // Icon with that key; a null icon for an unknown key.
    QIcon bild(const QString& schluessel) const;
    // Index of the key, 0 when no picture has it.
    int index(const QString& schluessel) const;
    // Key of picture `index`, empty when it has none.
    QString schluessel(int index) const;

private:
    QList<QIcon> m_bilder;
};
