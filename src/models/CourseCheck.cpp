#include "models/CourseCheck.h"

#include "AirGeneralImplementation.h"
#include "platform/QuveraError.h"
#include "settings/ReferenceTables.h"
#include "models/ContentParser.h"
#include "platform/AssetCipher.h"
#include "platform/ZipArchive.h"

#include <QDir>
#include <QFile>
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
    AssetCipher::applyInPlace(AssetCipher::keyFromText(keyText), plain);
    // Every archive begins with "PK"; under another key the first bytes come out as noise.
    if (!plain.startsWith("PK"))
        return QStringLiteral("The course in '%1' cannot be read: the course's key does not match this build's key "
                              "(pack it with the build's QUVERA_ASSET_KEY).")
            .arg(appDir);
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
