#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Makes the font family names used by the reference tables ("thaFont",
// "engFont", "NanumGothic", "_sans", ...) resolve to installed fonts, so a
// label given such a family draws its script. The value "false" of the
// target font table is deliberately left unresolved: it falls to the
// default font, which covers Chinese and Japanese through the platform's
// fallback fonts.
class FontSetup
{
public:
    struct Alias
    {
        QString family;     // the name the tables use
        QString font;       // the installed family it stands for
        QStringList files;  // font files to load when the platform does not list that family
    };

    static const QList<Alias> &aliases();

    // The folders searched for the files of an alias when its font is not
    // known to the platform's font database (Debian's font folders).
    static QStringList defaultFontDirs();

    // Registers every alias; call once after the QGuiApplication exists.
    // Calling again does no harm. Returns the families that found no font:
    // their text falls back to the default font.
    static QStringList install();
    static QStringList install(const QStringList &fontDirs);
};
