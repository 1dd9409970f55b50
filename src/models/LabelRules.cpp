/*
 * Decides how a text label looks and where lesson pictures lie. A font size runs from the text
 * length through the bands table to a step, which is then adjusted by the kind of label. The
 * static functions take what they need as arguments; the const members at the end fetch the
 * current values from Settings and pass them on.
 */
#include "models/LabelRules.h"

#include "Settings.h"
#include "platform/Runtime.h"

#include <QDir>
#include <array>

namespace {

struct Band {
    qsizetype above; // the step holds for lengths greater than this
    double bigNative;
    double bigTarget;
    double small;
};

// Lengths 0 to 4, 5 to 7, 8 to 15, 16 to 30, 31 to 50, 51 to 70, 71 to 100,
// 101 to 200, and 201 on. The small labels do not tell the first three apart.
constexpr std::array<Band, 9> bands{{
    {-1, 60, 70, 45},
    {4, 54, 54, 45},
    {7, 45, 45, 45},
    {15, 45, 42, 38},
    {30, 37, 37, 35},
    {50, 33, 33, 33},
    {70, 30, 30, 30},
    {100, 25, 25, 25},
    {200, 20, 20, 20},
}};

const QString standardScript = QStringLiteral("text_target_0");
const QString phoneticScript = QStringLiteral("text_target_1");

} // namespace

LabelRules* LabelRules::instance()
{
    // Created on first use and not deleted here, so the pointer stays valid for callers until the
    // process ends.
    static LabelRules* rules = new LabelRules(nullptr);
    return rules;
}

LabelRules* LabelRules::create(QQmlEngine*, QJSEngine*)
{
    // Without C++ ownership the QML engine could delete the object that instance() goes on handing
    // out.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

double LabelRules::step(Kind kind, qsizetype length)
{
    const Band* found = &bands.front();
    // The last row that holds wins, so the rows must stay in rising order of above. Length 16
    // passes -1, 4, 7 and 15 and gets 42 for BigTarget; length 15 stops one row earlier with 45.
    // The -1 lets length 0 match.
    for (const Band& b : bands)
        if (length > b.above)
            found = &b;
    switch (kind) {
    case BigTarget: return found->bigTarget;
    case BigNative: return found->bigNative;
    case SmallTarget:
    case SmallNative: return found->small;
    }
    return found->small;
}

double LabelRules::size(Kind kind, qsizetype length, const QString& targetISO, const QString& scriptType,
                        double fontSizeMultiplier)
{
    // Only SmallNative ignores the multiplier: at length 20 and 1.2, BigNative gives 45 * 1.2 =
    // 54, while SmallNative stays 38.
    const double s = step(kind, length);
    switch (kind) {
    case BigTarget:
    case SmallTarget:
        return ReferenceTables::labelFontSize(s, targetISO, scriptType, fontSizeMultiplier);
    case BigNative: return s * fontSizeMultiplier;
    case SmallNative: return s;
    }
    return s;
}

QString LabelRules::targetFamily(const QString& targetISO, const QString& scriptType)
{
    const QString family = ReferenceTables::labelFontFamily(targetISO, scriptType);
    // The table's false: no family of the label's own.
    return family == QLatin1String("false") ? QString() : family;
}

QString LabelRules::nativeFamily(Kind kind, const QString& nativeISO)
{
    if (nativeISO == QLatin1String("ko"))
        return QStringLiteral("NanumGothic");
    return kind == SmallNative ? QStringLiteral("engFont") : QStringLiteral("_sans");
}

QString LabelRules::toggledScript(const QString& scriptType)
{
    // Anything but the standard script, an empty text included, switches to the standard one.
    return scriptType == standardScript ? phoneticScript : standardScript;
}

QString LabelRules::imagePath(const QString& lessonVersion, const QString& fileName)
{
    // Version "2" and "a.jpg" give "assets/pics/jpg2pro/a.jpg", a relative path that pictureUrl
    // places under the application directory.
    return QStringLiteral("assets/pics/jpg") + lessonVersion + QStringLiteral("pro/") + fileName;
}

double LabelRules::fontSize(int kind, const QString& text) const
{
    // The kind arrives as a plain int and is clamped before the cast, so 7 is treated as 3. The
    // length counts UTF-16 units: a character outside the basic plane counts as two.
    return size(Kind(qBound(0, kind, 3)), text.size(), Settings::targetISO(), Settings::targetScriptType(),
                Settings::fontSizeMultiplier());
}

QString LabelRules::targetFont() const
{
    return targetFamily(Settings::targetISO(), Settings::targetScriptType());
}

QString LabelRules::nativeFont(int kind) const
{
    return nativeFamily(Kind(qBound(0, kind, 3)), Settings::nativeISO());
}

void LabelRules::switchScript() const
{
    Settings::setTargetScriptType(toggledScript(Settings::targetScriptType()));
}

QString LabelRules::imagePath(const QString& fileName) const
{
    return imagePath(Settings::lessonVersion(), fileName);
}

QUrl LabelRules::pictureUrl(const QString& fileName) const
{
    // An empty name would otherwise give the URL of the picture folder itself.
    if (fileName.isEmpty())
        return {};
    return QUrl::fromLocalFile(QDir(Runtime::directories().applicationDir).filePath(imagePath(fileName)));
}
