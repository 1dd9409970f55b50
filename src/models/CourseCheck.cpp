#include "models/CourseCheck.h"

#include "AirGeneralImplementation.h"
#include "platform/QuveraError.h"
#include "settings/ReferenceTables.h"
#include "models/ContentParser.h"
#include "platform/AssetCipher.h"
#include "platform/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <optional>

namespace {

// The languages file as the content steps read it. Nothing when the file is
// missing or not an archive.
std::optional<QByteArray> languagesXml(const QByteArray& plain)
{
    try {
        QByteArray xml;
        if (ZipArchive::openBuffer(plain)->readLastNamed(QStringLiteral("languages.xml"), &xml))
            return xml;
    } catch (const QuveraError&) {
    }
    return std::nullopt;
}

// Whether any other content file of the course deciphers to an archive under
// the key: then the key is right, and a languages file that does not is damaged.
bool otherFileReads(const QDir& content, const QByteArray& key)
{
    const QStringList names = content.entryList({QStringLiteral("*.qva")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (name == QLatin1String("languages.qva"))
            continue;
        QFile other(content.filePath(name));
        if (!other.open(QIODevice::ReadOnly))
            continue;
        QByteArray head = other.read(2);
        if (head.size() < 2)
            continue;
        AssetCipher::applyInPlace(key, head);
        if (head.startsWith("PK"))
            return true;
    }
    return false;
}

QString heldLanguages(const QList<LanguageRecord>& rows)
{
    QHash<int, QString> codeOfRow;
    const auto& table = ReferenceTables::LANGUAGES();
    for (auto it = table.begin(); it != table.end(); ++it)
        codeOfRow.insert(it.value(), it.key());
    QStringList held;
    for (int i = 0; i < rows.size(); ++i) {
        const QString code = codeOfRow.value(i + 1, QStringLiteral("?"));
        held << QStringLiteral("%1 (%2)").arg(code, rows.at(i).language_name_en);
    }
    return held.isEmpty() ? QStringLiteral("no language at all") : held.join(QStringLiteral(", "));
}

} // namespace

QString CourseCheck::problem(const QString& appDir, const QString& appId, const QString& keyText)
{
    const QString path = QDir(appDir).filePath(QStringLiteral("assets/content/languages.qva"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray plain = file.readAll();
    if (plain.size() < 4)
        return {};
    const QByteArray key = AssetCipher::keyFromText(keyText);
    AssetCipher::applyInPlace(key, plain);
    // Every archive begins with "PK"; under another key the first bytes come
    // out as noise. The key is wrong only when no content file reads under it.
    if (!plain.startsWith("PK")) {
        if (otherFileReads(QFileInfo(path).dir(), key))
            return QStringLiteral("The course in '%1' cannot be read: its languages file (%2) is damaged; the course's "
                                  "other files read under this build's key (pack the course again).")
                .arg(appDir, path);
        return QStringLiteral("The course in '%1' cannot be read: the course's key does not match this build's key "
                              "(pack it with the build's QUVERA_ASSET_KEY).")
            .arg(appDir);
    }
    const auto xml = languagesXml(plain);
    if (!xml)
        return {};
    QList<LanguageRecord> rows;
    try {
        rows = ContentParser::parseLanguages(*xml);
    } catch (const QuveraError&) {
        return {};
    }
    // The target code is where the content steps take it from.
    const QString target = AirGeneralImplementation::targetCodeOf(appId);
    const int row = ReferenceTables::LANGUAGES().value(target) - 1;
    if (row >= 0 && row < rows.size())
        return {};
    return QStringLiteral("The app id '%1' names the language '%2', which has no row in the course's languages file "
                          "(%3); it holds: %4.")
        .arg(appId, target, path, heldLanguages(rows));
}
