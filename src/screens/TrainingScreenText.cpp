#include "screens/TrainingScreenText.h"

#include "Settings.h"
#include "platform/Runtime.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace TrainingText {

QUrl pictureUrl(const QString& imageFile)
{
    if (imageFile.isEmpty())
        return {};
    const QString relative = QStringLiteral("assets/pics/jpg") + Settings::lessonVersion() + QStringLiteral("pro/") + imageFile;
    const QString path = QDir(Runtime::directories().applicationDir).filePath(relative);
    // A missing picture leaves the card's placeholder, not a broken image.
    return QFile::exists(path) ? QUrl::fromLocalFile(path) : QUrl();
}

QString nativeFontFamily()
{
    return Settings::nativeISO() == QLatin1String("ko") ? QStringLiteral("NanumGothic") : QString();
}

QString backCaption()
{
    constexpr int backRow = 161;
    QString text = Settings::localisedText(backRow, Settings::nativeISO());
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QString nextCaption()
{
    constexpr int nextSlideshowRow = 121;
    const QString text = Settings::localisedText(nextSlideshowRow, Settings::nativeISO());
    static const QRegularExpression bracket(QStringLiteral("\\s*[(\uFF08].*$"));
    return QString(text).remove(bracket).trimmed();
}

QVariantMap describe(const ContentItem* item)
{
    const QString target = item ? item->field(Settings::targetScriptType()) : QString();
    const QString native = item ? item->field(QStringLiteral("text_") + Settings::nativeISO()) : QString();
    const QUrl picture = item ? pictureUrl(item->image_url) : QUrl();
    return {{QStringLiteral("target"), target},
            {QStringLiteral("native"), native},
            {QStringLiteral("picture"), picture},
            // The picture card's file name, only where the package has the file.
            {QStringLiteral("image_url"), picture.isEmpty() ? QString() : item->image_url},
            {QStringLiteral("audio"), item ? item->audio_url : QString()},
            {QStringLiteral("nativeFamily"), nativeFontFamily()}};
}

} // namespace TrainingText
