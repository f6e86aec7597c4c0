#pragma once
// Folder list of the folder pickers: the chain from the root of a drive or
// share ("D:\", "\\FS01\D$") down to the current folder, then its
// subfolders. A double click (or Enter) opens a folder. Folders are read
// through the file-server layer, so "\\server\D$\..." lists the server's disk.

#include <QListWidget>
#include <QString>

class Ordnerliste : public QListWidget {
    Q_OBJECT
public:
    explicit Ordnerliste(QWidget* eltern = nullptr);

    // The item data role that holds an entry's full path.
    static constexpr int PfadRolle = Qt::UserRole + 1;

    // The current folder (the list's Path).
    QString ordner() const { return m_ordner; }
    // The folder highlighted in the list (a subfolder clicked once, or a
    // folder of the chain); the current folder when none is.
    QString markierterOrdner() const;
    // Moves to the folder and lists it; a folder the layer cannot read is
    // shown alone.
    void ordnerSetzen(const QString& pfad);
    // Reads the current folder again.
    void aktualisieren();
    // Highlights the entry of that path (a subfolder or a folder of the
    // chain); false when the list has none.
    bool markieren(const QString& pfad);

    // "\\FS01\D$" for "\\FS01\D$\Homes", "D:\" for "D:\Homes".
    static QString wurzel(const QString& pfad);
    // The folder and a name below it, with one backslash between.
    static QString unterordner(const QString& ordner, const QString& name);

signals:
    void ordnerGewechselt(const QString& pfad);

private:
    QString m_ordner;
};
