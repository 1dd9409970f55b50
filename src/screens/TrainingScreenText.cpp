/*
 * Turns a content item and the current Settings into the texts and file names that a training
 * screen shows. describe() gathers them in one map, leaving the picture name empty when its file
 * is missing, and the caption functions tidy localised texts.
 */
#include "screens/TrainingScreenText.h"

#include "Settings.h"
#include "models/LabelRules.h"
#include "platform/Runtime.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace TrainingText {

namespace {

// A missing picture leaves the card's placeholder, not a broken image.
bool pictureExists(const QString& imageFile)
{
    return !imageFile.isEmpty()
        && QFile::exists(QDir(Runtime::directories().applicationDir)
                             .filePath(LabelRules::imagePath(Settings::lessonVersion(), imageFile)));
}

} // namespace

QString nativeFontFamily()
{
    return Settings::nativeISO() == QLatin1String("ko") ? QStringLiteral("NanumGothic") : QString();
}

QString backCaption()
{
    constexpr int backRow = 161;
    QString text = Settings::localisedText(backRow, Settings::nativeISO());
    // Indexing an empty string is not allowed, so a missing text is returned as it is.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QString nextCaption()
{
    constexpr int nextSlideshowRow = 121;
    const QString text = Settings::localisedText(nextSlideshowRow, Settings::nativeISO());
    // Cuts from the first bracket, plain or full-width, with the spaces before it: "Next (slide)"
    // becomes "Next".
    static const QRegularExpression bracket(QStringLiteral("\\s*[(\uFF08].*$"));
    return QString(text).remove(bracket).trimmed();
}

QVariantMap describe(const ContentItem* item)
{
    // A null item still yields every key, with empty item values, so readers need no separate
    // case.
    const QString target = item ? item->field(Settings::targetScriptType()) : QString();
    const QString native = item ? item->field(QStringLiteral("text_") + Settings::nativeISO()) : QString();
    const bool picture = item && pictureExists(item->image_url);
    return {{QStringLiteral("target"), target},
            {QStringLiteral("native"), native},
            // The picture card's file name, only where the package has the file.
            {QStringLiteral("image_url"), picture ? item->image_url : QString()},
            {QStringLiteral("audio"), item ? item->audio_url : QString()},
            {QStringLiteral("nativeFamily"), nativeFontFamily()}};
}

} // namespace TrainingText
