#include "core/sysinfo.h"

#include "core/ansi.h"

#include <QFile>
#include <QSysInfo>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

QString Betriebssystem()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" Build: ") + QSysInfo::kernelVersion();
}

QString Rechnername()
{
    return QSysInfo::machineHostName();
}

QString AngemeldeterUser()
{
    if (const passwd* pw = getpwuid(getuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

bool IstAdminProzess()
{
    if (geteuid() == 0)
        return true;
    const passwd* pw = getpwuid(getuid());
    if (!pw)
        return false;
    int anzahl = 64;
    std::vector<gid_t> gruppen(anzahl);
    if (getgrouplist(pw->pw_name, pw->pw_gid, gruppen.data(), &anzahl) < 0) {
        gruppen.resize(anzahl);
        if (getgrouplist(pw->pw_name, pw->pw_gid, gruppen.data(), &anzahl) < 0)
            return false;
    }
    gruppen.resize(anzahl);
    for (const char* name : {"sudo", "wheel"}) {
        if (const group* g = getgrnam(name)) {
            for (gid_t gid : gruppen)
                if (gid == g->gr_gid)
                    return true;
        }
    }
    return false;
}

bool IstUTF8Datei(const QString& pfad, bool* ok)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return false;
    }
    if (ok)
        *ok = true;
    if (f.peek(3) == QByteArrayLiteral("\xEF\xBB\xBF"))
        return true;
    // The whole file decides, read piece by piece: a large export may hold its
    // first umlaut far down. Overlong forms, surrogates and codes beyond
    // U+10FFFF are no UTF-8.
    int offen = 0;                           // follow-up bytes still expected
    unsigned char unten = 0x80, oben = 0xBF; // range of the next follow-up byte
    bool mehrbyte = false;
    QByteArray puffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(puffer.data(), puffer.size());
        if (n < 0) {
            if (ok)
                *ok = false;
            return false;
        }
        if (n == 0)
            break;
        const auto* b = reinterpret_cast<const unsigned char*>(puffer.constData());
        for (qint64 i = 0; i < n; ++i) {
            const unsigned char c = b[i];
            if (offen) {
                if (c < unten || c > oben)
                    return false;
                unten = 0x80;
                oben = 0xBF;
                if (--offen == 0)
                    mehrbyte = true;
                continue;
            }
            if (c < 0x80)
                continue;
            if (c >= 0xC2 && c <= 0xDF)
                offen = 1;
            else if (c == 0xE0) {
                offen = 2;
                unten = 0xA0;
            } else if (c == 0xED) {
                offen = 2;
                oben = 0x9F;
            } else if (c >= 0xE1 && c <= 0xEF)
                offen = 2;
            else if (c == 0xF0) {
                offen = 3;
                unten = 0x90;
            } else if (c == 0xF4) {
                offen = 3;
                oben = 0x8F;
            } else if (c >= 0xF1 && c <= 0xF3)
                offen = 3;
            else
                return false;
        }
    }
    return offen == 0 && mehrbyte;
}

QString UTF8Dekodieren(const QString& text, bool* ok)
{
    const QByteArray bytes = AnsiKodieren(text);
    QString out;
    out.reserve(bytes.size());
    const auto n = bytes.size();
    auto byteAn = [&](qsizetype i) { return static_cast<unsigned char>(bytes.at(i)); };
    for (qsizetype i = 0; i < n;) {
        const unsigned b = byteAn(i);
        int laenge = 1;
        char32_t code = b;
        if (b >= 0x80) {
            laenge = (b & 0x20) == 0 ? 2 : (b >= 0xF0 ? 4 : 3);
            if (i + laenge > n) {
                if (ok)
                    *ok = false;
                return text;
            }
            if (laenge == 2)
                code = ((b & 0x1F) << 6) | (byteAn(i + 1) & 0x3F);
            else if (laenge == 3)
                code = ((b & 0x0F) << 12) | ((byteAn(i + 1) & 0x3F) << 6) | (byteAn(i + 2) & 0x3F);
            else
                code = ((b & 0x07) << 18) | ((byteAn(i + 1) & 0x3F) << 12) | ((byteAn(i + 2) & 0x3F) << 6) |
                       (byteAn(i + 3) & 0x3F);
        }
        // An encoded surrogate half is no character: refused like a cut sequence.
        if (code >= 0xD800 && code <= 0xDFFF) {
            if (ok)
                *ok = false;
            return text;
        }
        if (code > 0x10FFFF)
            code = 0xFFFD;
        out.append(QString::fromUcs4(&code, 1));
        i += laenge;
    }
    if (ok)
        *ok = true;
    return out;
}
