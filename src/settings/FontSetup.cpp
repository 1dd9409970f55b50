/*
 * Goes through a fixed alias table and, for each entry, asks Qt's font database for the font,
 * loads the listed files if it is absent, asks again, and only then registers the substitution.
 * The effect is on application-wide Qt state, so there is no object to keep. Families that still
 * have no font after loading are handed back to the caller instead of stopping the rest.
 */
#include "settings/FontSetup.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>

const QList<FontSetup::Alias> &FontSetup::aliases()
{
    static const QList<Alias> list = {
        {QStringLiteral("thaFont"), QStringLiteral("Noto Sans Thai"),
         {QStringLiteral("truetype/noto/NotoSansThai-Regular.ttf"), QStringLiteral("truetype/noto/NotoSansThai-Bold.ttf")}},
        {QStringLiteral("araFont"), QStringLiteral("Noto Sans Arabic"),
         {QStringLiteral("truetype/noto/NotoSansArabic-Regular.ttf"), QStringLiteral("truetype/noto/NotoSansArabic-Bold.ttf")}},
        {QStringLiteral("myaFont"), QStringLiteral("Noto Sans Myanmar"),
         {QStringLiteral("truetype/noto/NotoSansMyanmar-Regular.ttf"), QStringLiteral("truetype/noto/NotoSansMyanmar-Bold.ttf")}},
        {QStringLiteral("hinFont"), QStringLiteral("Noto Sans Devanagari"),
         {QStringLiteral("truetype/noto/NotoSansDevanagari-Regular.ttf"), QStringLiteral("truetype/noto/NotoSansDevanagari-Bold.ttf")}},
        {QStringLiteral("engFont"), QStringLiteral("Noto Sans"),
         {QStringLiteral("truetype/noto/NotoSans-Regular.ttf"), QStringLiteral("truetype/noto/NotoSans-Bold.ttf")}},
        {QStringLiteral("NanumGothic"), QStringLiteral("NanumGothic"),
         {QStringLiteral("truetype/nanum/NanumGothic.ttf"), QStringLiteral("truetype/nanum/NanumGothicBold.ttf")}},
        // The platform's generic sans-serif font, whatever it is configured to be.
        {QStringLiteral("_sans"), QStringLiteral("sans-serif"), {}},
    };
    return list;
}

QStringList FontSetup::defaultFontDirs()
{
    return {QStringLiteral("/usr/share/fonts"), QStringLiteral("/usr/local/share/fonts")};
}

QStringList FontSetup::install()
{
    return install(defaultFontDirs());
}

QStringList FontSetup::install(const QStringList &fontDirs)
{
    QStringList missing;
    for (const Alias &a : aliases()) {
        // An alias without files is a generic name that the platform resolves, so it is registered
        // without a lookup and is never reported as missing.
        if (a.files.isEmpty()) {
            QFont::insertSubstitution(a.family, a.font);
            continue;
        }
        if (!QFontDatabase::hasFamily(a.font)) {
            for (const QString &file : a.files) {
                // The break leaves only this folder loop: each file comes from the first folder
                // where it exists and loads, and the next file (the bold one) is still tried.
                for (const QString &dir : fontDirs) {
                    const QString path = QDir(dir).filePath(file);
                    if (QFileInfo::exists(path) && QFontDatabase::addApplicationFont(path) >= 0)
                        break;
                }
            }
        }
        // Asked again because a file may load and yet provide a different family name.
        if (!QFontDatabase::hasFamily(a.font)) {
            missing.append(a.family);
            continue;
        }
        // An alias equal to its font ("NanumGothic") needs no substitution.
        if (a.family != a.font)
            QFont::insertSubstitution(a.family, a.font);
    }
    return missing;
}
