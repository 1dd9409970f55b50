/*
 * Works out the texts, picture, font sizes and font families of a training card from a content
 * item and the current Settings. describe() gathers them into one map through the other functions
 * here, while the back and next captions are fetched separately. A text's size starts from a table
 * step chosen by its length and is then scaled.
 */
#include "TrainingScreenText.h"

#include "Settings.h"
#include "platform/Runtime.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace TrainingText {

namespace {

struct Step {
    int above; // applies when the length is greater than this
    double native;
    double target;
};

// Rows must stay in rising order of above, because stepFor() keeps the last one that matches. A
// text of length 16 passes -1, 4, 7 and 15 but not 30, so it gets native 45 and target 42. The -1
// lets an empty text match the first row.
constexpr Step steps[] = {
    {-1, 60, 70}, {4, 54, 54}, {7, 45, 45}, {15, 45, 42}, {30, 37, 37},
    {50, 33, 33}, {70, 30, 30}, {100, 25, 25}, {200, 20, 20},
};

const Step& stepFor(const QString& text)
{
    const Step* found = &steps[0];
    for (const Step& s : steps)
        if (text.size() > s.above)
            found = &s;
    return *found;
}

QString usableFamily(const QString& family)
{
    return family == QLatin1String("false") ? QString() : family;
}

} // namespace

QUrl pictureUrl(const QString& imageFile)
{
    if (imageFile.isEmpty())
        return {};
    const QString relative = QStringLiteral("assets/pics/jpg") + Settings::lessonVersion() + QStringLiteral("pro/") + imageFile;
    const QString path = QDir(Runtime::directories().applicationDir).filePath(relative);
    // A missing picture leaves the card's placeholder, not a broken image.
    return QFile::exists(path) ? QUrl::fromLocalFile(path) : QUrl();
}

double targetStep(const QString& text) { return stepFor(text).target; }
double nativeStep(const QString& text) { return stepFor(text).native; }

double targetPixelSize(const QString& text)
{
    return ReferenceTables::labelFontSize(targetStep(text), Settings::targetISO(), Settings::targetScriptType(),
                                          Settings::fontSizeMultiplier());
}

// With a factor of 1.4, a text of up to 4 characters gets 60 * 1.4 = 84.
double nativePixelSize(const QString& text) { return nativeStep(text) * Settings::fontSizeMultiplier(); }

QString targetFontFamily()
{
    return usableFamily(ReferenceTables::labelFontFamily(Settings::targetISO(), Settings::targetScriptType()));
}

QString nativeFontFamily()
{
    return Settings::nativeISO() == QLatin1String("ko") ? QStringLiteral("NanumGothic") : QString();
}

QString backCaption()
{
    constexpr int backRow = 161;
    QString text = Settings::localisedText(backRow, Settings::nativeISO());
    // An empty text has no first character to replace, so text[0] would be out of range.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QString nextCaption()
{
    constexpr int nextSlideshowRow = 121;
    const QString text = Settings::localisedText(nextSlideshowRow, Settings::nativeISO());
    static const QRegularExpression bracket(QStringLiteral("\\s*[(\uFF08].*$"));
    // Cuts from the first ASCII or full-width bracket to the end, with the spaces before it: "Next
    // (slideshow)" becomes "Next".
    return QString(text).remove(bracket).trimmed();
}

QVariantMap describe(const ContentItem* item)
{
    // Without an item the texts are empty, yet the map keeps all its keys and the sizes come from
    // the first step.
    const QString target = item ? item->field(Settings::targetScriptType()) : QString();
    const QString native = item ? item->field(QStringLiteral("text_") + Settings::nativeISO()) : QString();
    return {{QStringLiteral("target"), target},
            {QStringLiteral("native"), native},
            {QStringLiteral("picture"), item ? pictureUrl(item->image_url) : QUrl()},
            {QStringLiteral("audio"), item ? item->audio_url : QString()},
            {QStringLiteral("targetSize"), targetPixelSize(target)},
            {QStringLiteral("nativeSize"), nativePixelSize(native)},
            {QStringLiteral("targetFamily"), targetFontFamily()},
            {QStringLiteral("nativeFamily"), nativeFontFamily()}};
}

} // namespace TrainingText
